// The single-planet scene's camera marker: the scene finds its camera by it; it has no
// behaviour of its own.
#pragma once

#include "platform/scene.h"

namespace vel {

class SPCameraScript : public Component {
  VEL_COMPONENT(SPCameraScript)
};

}  // namespace vel
