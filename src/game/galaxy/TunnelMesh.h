// An open tube along the local z axis for the warp tunnels, made once on the MeshRenderer of the
// same node: `segments` around, `rings` along, texture u around and v along.
#pragma once

#include "platform/scene.h"

namespace vel {

class TunnelMesh : public Component {
  VEL_COMPONENT(TunnelMesh)
 public:
  float radius = 4;
  float length = 120;
  int segments = 24;
  int rings = 12;

  void onCreate() override;
};

}  // namespace vel
