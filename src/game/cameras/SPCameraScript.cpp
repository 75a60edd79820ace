// The single-planet scene's camera marker.
#include "game/cameras/SPCameraScript.h"

#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(SPCameraScript, [](auto&) {});

}  // namespace vel
