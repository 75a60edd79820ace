// CamBigbangMove1: the nebula variant of the big bang.
#include "game/intro/CamBigbangMove1.h"

#include <algorithm>

#include "game/input/GlobalTouchManager.h"
#include "game/progress/Constants.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Runs the nebula introduction: onStart resets the first-play preference, creates the cloud and
// launches Show, which narrates, counts atomNum to 100 and awaits Finish for the collapse, the
// camera move and the scene load. Taps and the loop both raise atomNum, but only a loop step
// creates an orbiting atom, so the more the player taps, the fewer atoms appear. The touch handler
// is added just before the loop and removed just after it.
VEL_REGISTER_COMPONENT(CamBigbangMove1, [](auto& f) {
  f.Add("cameraTrans", &CamBigbangMove1::cameraTrans);
  f.Add("titleText", &CamBigbangMove1::titleText);
  f.Add("yearsText", &CamBigbangMove1::yearsText);
  f.Add("tapText", &CamBigbangMove1::tapText);
  f.Add("atomNumText", &CamBigbangMove1::atomNumText);
  f.Add("cloudPath", &CamBigbangMove1::cloudPath);
  f.Add("atomGo", &CamBigbangMove1::atomGo);
  f.Add("bigbangParent", &CamBigbangMove1::bigbangParent);
  f.Add("bigbangSphere", &CamBigbangMove1::bigbangSphere);
  f.Add("galaxyEffect", &CamBigbangMove1::galaxyEffect);
  f.Add("vortex", &CamBigbangMove1::vortex);
  f.Add("secondPart", &CamBigbangMove1::secondPart);
  f.Add("atomNum", &CamBigbangMove1::atomNum);
});

// Static because CamBigbangMove0 uses it as well. Returns null without a template. Each draw is 0
// to 11 times 30, taken in the order tiltX, tiltZ, angle: draws of 4, 0 and 7 give the Euler
// angles (120, 210, 0).
Node* CamBigbangMove1::CreateOrbitAtom(Node* atomGo, Node* parent) {
  if (!atomGo) return nullptr;
  Node* atom = Instantiate(*atomGo, parent);
  atom->SetActive(true);
  auto step = [] { return static_cast<float>(Random::Range(0, 12) * 30); };
  float tiltX = step(), tiltZ = step(), angle = step();
  atom->SetLocalEulerAngles({tiltX, angle, tiltZ});
  return atom;
}

void CamBigbangMove1::onStart() {
  // This show makes the player a first player again.
  Prefs().SetInt(Constants::PREF_IS_FIRST_PLAY, 0);
  // A missing cloud is only logged; the show goes on without it.
  if (!cloudPath.empty() && !Resources::Instantiate(cloudPath))
    Log("CamBigbangMove1: no cloud at '" + cloudPath + "'");
  StartRoutine(Show());
}

// Covers a teardown in mid-count, when Show doesn't get to its own Remove and the static event
// would keep a handler of a component that is gone.
void CamBigbangMove1::onTeardown() { GlobalTouchManager::TouchDownEvent.RemoveOwner(this); }

// The position is ignored, since the whole screen counts as the target. A tap adds 1 to 3 and
// stops at 100, so 98 + 3 gives 100.
void CamBigbangMove1::TouchDownAddAtom(Vector3) {
  atomNum = std::clamp(atomNum + Random::Range(1, 4), 1, 100);
  if (atomNumText) atomNumText->text = std::to_string(atomNum);
}

Routine CamBigbangMove1::Show() {
  if (titleText) Tween::Fade(titleText.Get(), 0, 0.5f);
  co_await Wait(0.5f);
  if (Text* years = yearsText.Get()) {
    years->GetNode()->SetActive(true);
    years->color.a = 0;
    Tween::Fade(years, 1, 1.0f);
  }
  co_await Wait(1.0f);
  if (Text* years = yearsText.Get()) {
    years->text.clear();
    Tween::Type(years, MyLanguageHelper::GetLocalizedText("BigBang_Before"), 1.0f);
  }
  co_await Wait(2.0f);
  if (yearsText) Tween::Fade(yearsText.Get(), 0, 0.5f);
  co_await Wait(0.5f);
  if (Text* counter = atomNumText.Get()) {
    counter->text = std::to_string(atomNum);
    counter->GetNode()->SetActive(true);
  }
  if (Text* tap = tapText.Get()) {
    tap->GetNode()->SetActive(true);
    tap->color.a = 0;
    Tween::Fade(tap, 1, 1.0f);
  }
  GlobalTouchManager::TouchDownEvent.Add(this, &CamBigbangMove1::TouchDownAddAtom);
  // The condition is tested only between steps. When taps reach 100 during the wait, the step
  // still finishes: the min holds the count at 100, one more atom is created, and then the loop
  // ends.
  while (atomNum < 100) {
    co_await Wait(1.0f);
    co_await NextFrame();
    atomNum = std::min(100, atomNum + 1);
    if (atomNumText) atomNumText->text = std::to_string(atomNum);
    CreateOrbitAtom(atomGo.Get(), bigbangParent.Get());
  }
  GlobalTouchManager::TouchDownEvent.Remove(this, &CamBigbangMove1::TouchDownAddAtom);
  co_await Finish();
}

Routine CamBigbangMove1::Finish() {
  if (bigbangSphere) Tween::Scale(bigbangSphere.Get(), 0.01f, 3.0f);
  if (Node* g = galaxyEffect.Get()) {
    g->SetLocalScale({0.1f, 0.1f, 0.1f});
    // Lasts 1.4 s, just under the wait below, so it is over before the second scaling of the same
    // node is queued.
    Tween::Scale(g, 1.0f, 1.4f).SetEase(Ease::InSine);
  }
  co_await Wait(1.5f);
  if (Node* v = vortex.Get()) {
    v->SetLocalScale({0.01f, 0.01f, 0.01f});
    Tween::Scale(v, 5.0f, 8.0f);
  }
  // The delay counts from 1.5 s into the finish, so this growth runs from 3 s to 7 s, across the
  // camera cut at 5.5 s.
  if (galaxyEffect) Tween::Scale(galaxyEffect.Get(), 5.0f, 4.0f).SetDelay(1.5f);
  if (atomNumText) atomNumText->GetNode()->SetActive(false);
  co_await Wait(4.0f);
  // With the camera reset to the origin, the vortex lies 50 units ahead of it, and the move to -10
  // draws the camera back from it.
  if (vortex) vortex->SetPosition({0, 0, 50});
  if (Node* cam = cameraTrans.Get()) {
    cam->SetPosition({0, 0, 0});
    Tween::MoveZ(cam, -10, 5.0f).SetEase(Ease::InOutQuad);
  }
  co_await Wait(1.0f);
  if (secondPart) secondPart->SetActive(false);
  if (Text* years = yearsText.Get()) {
    // The narration faded this text to alpha 0, so without this the closing lines would stay
    // invisible.
    years->color.a = 1;
    years->text = MyLanguageHelper::GetLocalizedText("BigBang_YearsAgo");
  }
  co_await Wait(1.2f);
  if (yearsText) yearsText->text = MyLanguageHelper::GetLocalizedText("BigBang_SolarSystem");
  co_await Wait(1.2f);
  if (!handedOver_) {
    handedOver_ = true;
    SceneManager::LoadScene("MyGame");
  }
}

}  // namespace vel
