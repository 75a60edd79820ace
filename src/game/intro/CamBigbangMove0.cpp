// CamBigbangMove0: the presentation variant of the big bang, driven by the key M.
#include "game/intro/CamBigbangMove0.h"

#include <algorithm>

#include "game/intro/CamBigbangMove1.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/tween.h"

namespace vel {

// Plays the big bang without touch: onFrame waits for the key M, StartFlight launches Flight, and
// Flight moves the camera, narrates, counts atomNum to 100 and awaits Finish, which ends by
// loading the main scene. Texts and nodes that aren't set are skipped while the waits still run,
// so the pace doesn't depend on them. flying_ and handedOver_ are never reset, so one instance
// plays the sequence once.
VEL_REGISTER_COMPONENT(CamBigbangMove0, [](auto& f) {
  f.Add("cameraTrans", &CamBigbangMove0::cameraTrans);
  f.Add("titleText", &CamBigbangMove0::titleText);
  f.Add("yearsText", &CamBigbangMove0::yearsText);
  f.Add("tapText", &CamBigbangMove0::tapText);
  f.Add("tapImgUI", &CamBigbangMove0::tapImgUI);
  f.Add("atomNumText", &CamBigbangMove0::atomNumText);
  f.Add("firstPart", &CamBigbangMove0::firstPart);
  f.Add("secondPart", &CamBigbangMove0::secondPart);
  f.Add("atomGo", &CamBigbangMove0::atomGo);
  f.Add("bigbangParent", &CamBigbangMove0::bigbangParent);
  f.Add("bigbangSphere", &CamBigbangMove0::bigbangSphere);
  f.Add("vortex", &CamBigbangMove0::vortex);
  f.Add("atomNum", &CamBigbangMove0::atomNum);
});

void CamBigbangMove0::onStart() {
  if (firstPart) firstPart->SetActive(true);
  // A slow relative drift of 2 units per second, which lasts 20 s unless the flight kills it
  // sooner.
  if (Node* cam = cameraTrans.Get())
    Tween::MoveLocalZ(cam, 40, 20.0f).SetRelative().SetEase(Ease::Linear);
  if (Text* title = titleText.Get()) {
    title->color.a = 0;
    Tween::Fade(title, 1, 1.0f);
  }
}

void CamBigbangMove0::onFrame() {
  if (Input::GetKeyDown(KeyCode::M)) StartFlight();
}

void CamBigbangMove0::StartFlight() {
  // A second press of M would otherwise start another Flight, and two loops would raise the same
  // atomNum.
  if (flying_) return;
  flying_ = true;
  StartRoutine(Flight());
}

Routine CamBigbangMove0::Flight() {
  if (Node* cam = cameraTrans.Get()) {
    // The drift may still be running, and it animates z just as the flight does, so it has to stop
    // first.
    Tween::KillTarget(cam);
    Tween::MoveZ(cam, 1500, 10.0f).SetEase(Ease::InOutQuad);
  }
  co_await Wait(10.0f);
  if (firstPart) firstPart->SetActive(false);
  if (Text* years = yearsText.Get()) {
    years->GetNode()->SetActive(true);
    years->text = MyLanguageHelper::GetLocalizedText("BigBang_Before");
  }
  co_await Wait(2.0f);
  if (secondPart) secondPart->SetActive(true);
  if (tapText) tapText->GetNode()->SetActive(true);
  if (tapImgUI) tapImgUI->SetActive(true);
  if (Text* counter = atomNumText.Get()) {
    counter->text = std::to_string(atomNum);
    counter->GetNode()->SetActive(true);
  }
  // Starting from 1 the loop makes 99 passes of a second and a frame each, so the count alone
  // takes over 99 s.
  while (atomNum < 100) {
    co_await Wait(1.0f);
    co_await NextFrame();
    atomNum = std::min(100, atomNum + 1);
    if (atomNumText) atomNumText->text = std::to_string(atomNum);
    // The scale grows in a straight line with the count: 50 gives 2 * (0.5 * 1.5 + 1) = 3.5, and
    // 100 gives 5.
    float s = 2.0f * (static_cast<float>(atomNum) / 100.0f * 1.5f + 1.0f);
    if (bigbangSphere) bigbangSphere->SetLocalScale({s, s, s});
    CamBigbangMove1::CreateOrbitAtom(atomGo.Get(), bigbangParent.Get());
  }
  co_await Finish();
}

Routine CamBigbangMove0::Finish() {
  if (bigbangSphere) Tween::Scale(bigbangSphere.Get(), 0.01f, 3.0f);
  // The growth takes 10 s but the wait below only 6, so the vortex is still swelling when the
  // camera cuts to it.
  if (Node* v = vortex.Get()) {
    v->SetLocalScale({0.01f, 0.01f, 0.01f});
    Tween::Scale(v, 5.0f, 10.0f);
  }
  if (atomNumText) atomNumText->GetNode()->SetActive(false);
  co_await Wait(6.0f);
  // Vortex and camera jump together: the vortex ends up 50 units in front of the camera's new
  // place at -1500, and the move to -10 carries the camera through it.
  if (vortex) vortex->SetPosition({0, 0, -1450});
  if (Node* cam = cameraTrans.Get()) {
    cam->SetPosition({0, 0, -1500});
    Tween::MoveZ(cam, -10, 5.0f).SetEase(Ease::InOutQuad);
  }
  co_await Wait(5.0f);
  if (Text* years = yearsText.Get()) {
    years->text = MyLanguageHelper::GetLocalizedText("BigBang_YearsAgo");
    years->color.a = 0;
    Tween::Fade(years, 1, 1.0f);
  }
  // Leaves the one-second fade-in time to finish, plus 0.2 s, before the text is replaced.
  co_await Wait(1.2f);
  if (Text* years = yearsText.Get()) {
    years->text.clear();
    Tween::Type(years, MyLanguageHelper::GetLocalizedText("BigBang_SolarSystem"), 1.0f);
    Tween::Type(years, MyLanguageHelper::GetLocalizedText("BigBang_TheSun"), 0.01f).SetDelay(3.0f);
  }
  co_await Wait(3.0f);
  if (!handedOver_) {
    handedOver_ = true;
    SceneManager::LoadScene("MyGame");
  }
}

}  // namespace vel
