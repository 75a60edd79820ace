// Registration of the placeholder slot.
#include "game/models/ToBeContinueScript.h"

#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(ToBeContinueScript,
                       [](auto& f) { f.Add("glowParticle", &ToBeContinueScript::glowParticle); });

}  // namespace vel
