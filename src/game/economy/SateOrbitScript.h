// The satellite holder of a galaxy's "Planets" node: one parent node per satellite id, each
// hidden until the satellite of that id is placed under it.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace vel {

class SateOrbitScript : public Component {
  VEL_COMPONENT(SateOrbitScript)
 public:
  std::vector<Ref<Node>> satelliteParents;  // by satellite id
};

}  // namespace vel
