// CamBigbangMove3: the plain-counter variant.
#include "game/intro/CamBigbangMove3.h"

#include "game/intro/CreatSun.h"
#include "platform/content.h"

namespace vel {

// Fields of the base, named through this type as the field table needs.
VEL_REGISTER_COMPONENT(CamBigbangMove3, [](auto& f) {
  using T = CamBigbangMove3;
  // These fields are inherited, so &T::cameraTrans has the type of a pointer to a member of
  // CamBigbangMove. The cast turns it into a pointer to a member of this type, and the same goes
  // for each entry below.
  f.Add("cameraTrans", static_cast<Ref<Node> T::*>(&T::cameraTrans));
  f.Add("titleText", static_cast<Ref<Text> T::*>(&T::titleText));
  f.Add("yearsText", static_cast<Ref<Text> T::*>(&T::yearsText));
  f.Add("tapText", static_cast<Ref<Text> T::*>(&T::tapText));
  f.Add("tapHandImg", static_cast<Ref<Node> T::*>(&T::tapHandImg));
  f.Add("atomNumText", static_cast<Ref<Text> T::*>(&T::atomNumText));
  f.Add("atomImg", static_cast<Ref<Graphic> T::*>(&T::atomImg));
  f.Add("sunCloud", static_cast<std::string T::*>(&T::sunCloud));
  f.Add("superStart", static_cast<Ref<Node> T::*>(&T::superStart));
  f.Add("systemBoom", static_cast<Ref<Node> T::*>(&T::systemBoom));
});

// Reached through the base's touch handler. The base call comes first because it raises atomNum;
// the cloud then gets the count with this tap included.
void CamBigbangMove3::TapCreateAtom() {
  CamBigbangMove::TapCreateAtom();
  if (creatSun) creatSun->nowTouchCount = atomNum;
}

}  // namespace vel
