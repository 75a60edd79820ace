// The twin sun's content fields.
#include "game/models/Sun_Double_Script.h"

#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(Sun_Double_Script, [](auto& f) {
  MultiPartSunScript::AddSharedFields(f);
  f.Add("palnetNameB", &Sun_Double_Script::palnetNameB);
  MultiPartSunScript::AddSizeFields(f);
});

}  // namespace vel
