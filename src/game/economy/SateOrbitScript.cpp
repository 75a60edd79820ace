// Content registration of the satellite holder.
#include "game/economy/SateOrbitScript.h"

#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(SateOrbitScript, [](auto& f) {
  f.Add("satelliteParents", &SateOrbitScript::satelliteParents);
});

}  // namespace vel
