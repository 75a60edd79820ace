// CamBigbangMove: narration, counting, the burst and the hand-over to the main scene.
#include "game/intro/CamBigbangMove.h"

#include <algorithm>

#include "game/effects/ITapEffects.h"
#include "game/input/GlobalTouchManager.h"
#include "game/intro/CreatSun.h"
#include "game/services/IAnalytics.h"
#include "game/settings/IAudio.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Runs the introduction as a chain of timed routines: onStart starts the narration, which ends by
// starting the count, which ends in the burst and the flight to the main scene. Two writers raise
// atomNum, the counting routine on its own beat and the tap handler between its steps, and both
// cap it at kAtomTarget. Scene references are tested before use, so a missing text or node drops
// its part of the show while the timing stays the same.
VEL_REGISTER_COMPONENT(CamBigbangMove, [](auto& f) {
  f.Add("cameraTrans", &CamBigbangMove::cameraTrans);
  f.Add("titleText", &CamBigbangMove::titleText);
  f.Add("yearsText", &CamBigbangMove::yearsText);
  f.Add("tapText", &CamBigbangMove::tapText);
  f.Add("tapHandImg", &CamBigbangMove::tapHandImg);
  f.Add("atomNumText", &CamBigbangMove::atomNumText);
  f.Add("atomImg", &CamBigbangMove::atomImg);
  f.Add("sunCloud", &CamBigbangMove::sunCloud);
  f.Add("superStart", &CamBigbangMove::superStart);
  f.Add("systemBoom", &CamBigbangMove::systemBoom);
  f.Add("atomNum", &CamBigbangMove::atomNum);
});

namespace {
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

std::string CamBigbangMove::CounterText(int count) {
  return std::to_string(count) + "<color=\"grey\">/100</color>";
}

void CamBigbangMove::onStart() {
  if (systemBoom) systemBoom->SetActive(false);
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("Tip_0");
  StartRoutine(ShowBigBangCorou());
  ShowSunCloud();
  Services::Get<IAnalytics>().LogTutorBegin();
}

// An empty path or a failed instantiation leaves creatSun null; the count then runs to its end
// without a cloud.
void CamBigbangMove::ShowSunCloud() {
  if (sunCloud.empty()) return;
  Node* cloud = Resources::Instantiate(sunCloud);
  if (!cloud) return;
  creatSun = cloud->GetComponent<CreatSun>();
  if (!creatSun) Log("CamBigbangMove: '" + sunCloud + "' carries no CreatSun");
}

Routine CamBigbangMove::ShowBigBangCorou() {
  if (cameraTrans) Tween::Move(cameraTrans.Get(), {0, 0, 0}, 8.0f);
  co_await Wait(1.0f);
  if (titleText) Tween::Fade(titleText.Get(), 0, 0.5f);
  co_await Wait(0.5f);
  if (Text* years = yearsText.Get()) {
    years->text = MyLanguageHelper::GetLocalizedText("Tip_1");
    // Alpha goes to 0 before the node is activated, so the line fades in instead of flashing up at
    // full strength.
    years->color = Transparent(years->color);
    years->GetNode()->SetActive(true);
    Tween::Tint(years, Color::White(), 1.0f).SetEase(Ease::InOutQuart);
  }
  co_await Wait(2.0f);
  if (Text* years = yearsText.Get()) {
    // The four tweens are queued at once and spaced by their delays: out by 0.5 s, the new line
    // typed unseen until 1 s, in until 2 s, out again from 3 s. The two waits below add up to the
    // same 3 s, so change them together.
    Tween::Fade(years, 0, 0.5f);
    Tween::Type(years, MyLanguageHelper::GetLocalizedText("Tip_2"), 0.5f).SetDelay(0.5f);
    Tween::Tint(years, Color::White(), 1.0f).SetDelay(1.0f);
    Tween::Fade(years, 0, 0.5f).SetDelay(3.0f);
  }
  co_await Wait(1.0f);
  co_await Wait(2.0f);
  if (Text* counter = atomNumText.Get()) {
    counter->color = Transparent(counter->color);
    Tween::Tint(counter, Color::White(), 1.0f);
    if (Node* group = counter->GetNode()->Parent()) group->SetActive(true);
    counter->text = Counter(atomNum);
  }
  if (Graphic* icon = atomImg.Get()) {
    Color keep = icon->color;
    icon->color = Transparent(keep);
    Tween::Tint(icon, {keep.r, keep.g, keep.b, 1}, 1.0f);
  }
  co_await Wait(1.0f);
  if (Text* tap = tapText.Get()) {
    tap->text = MyLanguageHelper::GetLocalizedText("Tip_3");
    tap->GetNode()->SetActive(true);
  }
  if (tapHandImg) tapHandImg->SetActive(true);
  StartRoutine(CreateAtomCorou());
}

Routine CamBigbangMove::CreateAtomCorou() {
  listening_ = true;
  GlobalTouchManager::TouchDownEvent.Add(this, &CamBigbangMove::TouchDownAddAtom);
  while (atomNum < kAtomTarget) {
    co_await NextFrame();
    // A tap may have reached the target while the routine slept until this frame; the cap keeps
    // 100 + 1 at 100.
    atomNum = std::min(kAtomTarget, atomNum + 1);
    if (atomNumText) atomNumText->text = Counter(atomNum);
    if (creatSun) creatSun->nowTouchCount = atomNum;
    CreatLittleStar();
    if (atomNum >= kAtomTarget) break;
    co_await Wait(0.2f);
    if (atomNum >= kAtomTarget) break;
  }
  listening_ = false;
  // The handler goes before the burst, so a tap during the flight can no longer add atoms or
  // streaks.
  GlobalTouchManager::TouchDownEvent.Remove(this, &CamBigbangMove::TouchDownAddAtom);
  Burst();
  co_await FlyAwayAndHandOver();
}

void CamBigbangMove::Burst() {
  if (creatSun)
    if (Node* cloud = creatSun->startCloud.Get())
      for (int i = 0; i < cloud->ChildCount(); ++i) Tween::Scale(cloud->Child(i), 0.0f, 0.2f);
  if (systemBoom) systemBoom->SetActive(true);
  Services::Get<IAudio>().PlayWinAudio();  // the Sun ignites
}

Routine CamBigbangMove::FlyAwayAndHandOver() {
  if (cameraTrans) {
    Tween::KillTarget(cameraTrans.Get());
    Tween::Move(cameraTrans.Get(), {0, 0, 6500}, 3.0f);
  }
  Services::Get<IAnalytics>().LogTutorFinish();
  co_await Wait(3.0f);
  if (!handedOver_) {
    handedOver_ = true;
    SceneManager::LoadScene("MyGame");
  }
}

// Teardown may come in mid-count, before the routine's own Remove, and the event is class-wide and
// outlives this scene.
void CamBigbangMove::onTeardown() { GlobalTouchManager::TouchDownEvent.RemoveOwner(this); }

// A missing main camera gives the origin as well, so a tap that hits nothing still pops there and
// still counts.
Vector3 CamBigbangMove::GetWorldPositionOnPlane(Vector2 screenPosition, float maxDistance) const {
  Camera* cam = Camera::Main();
  if (!cam) return {};
  Ray ray = cam->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
  RaycastHit hit;
  if (Physics::Raycast(ray, hit, maxDistance, Layers::GetMask({"TransparentFX"}))) return hit.point;
  return {};
}

void CamBigbangMove::TouchDownAddAtom(Vector3 screenPosition) {
  Vector3 point = GetWorldPositionOnPlane({screenPosition.x, screenPosition.y}, 10);
  Services::Get<ITapEffects>().PlayTouchPop(point, 1);
  TapCreateAtom();
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Medium);
}

void CamBigbangMove::TapCreateAtom() {
  // The test uses the count before this tap: one that goes from 19 to 22 leaves the hint up, and
  // the next one hides it.
  if (tapText && tapText->GetNode()->ActiveSelf() && atomNum > 20) {
    tapText->GetNode()->SetActive(false);
    if (tapHandImg) tapHandImg->SetActive(false);
  }
  // The upper bound of Range is exclusive, so a tap adds 1 to 3; 98 + 3 is clamped to 100.
  atomNum = std::clamp(atomNum + Random::Range(1, 4), 1, kAtomTarget);
  if (atomNumText) atomNumText->text = Counter(atomNum);
  CreatLittleStar();
}

void CamBigbangMove::CreatLittleStar() {
  Node* tmpl = superStart.Get();
  if (!tmpl) return;
  Node* star = Instantiate(*tmpl, tmpl->Parent());
  star->SetActive(true);
  Vector3 p = tmpl->Position();
  star->SetPosition({static_cast<float>(Random::Range(-1000, 1000)),
                     static_cast<float>(Random::Range(-2000, 2000)), p.z});
  Tween::Move(star, {0, 0, 10000}, 1.0f);
  // The copy lives exactly as long as its flight, so streaks from steps and taps do not pile up.
  Destroy(star, 1.0f);
}

}  // namespace vel
