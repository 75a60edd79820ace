// The triple sun's content fields.
#include "game/models/Sun_Three_Script.h"

#include "platform/content.h"

namespace vel {

// Registers the shared fields, the names of models B and C, then the size fields; NameOf picks
// among the names.
VEL_REGISTER_COMPONENT(Sun_Three_Script, [](auto& f) {
  MultiPartSunScript::AddSharedFields(f);
  f.Add("planetNameB", &Sun_Three_Script::planetNameB);
  f.Add("planetNameC", &Sun_Three_Script::planetNameC);
  MultiPartSunScript::AddSizeFields(f);
});

}  // namespace vel
