// GalaxySystemControl: the map camera's moves and the flight into a galaxy.
#include "game/galaxy/GalaxySystemControl.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/UltimateOrbitCamera.h"
#include "game/galaxy/GalaxyView.h"
#include "game/galaxy/UIManager.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/AccessibilitySettings.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

// Moves the map camera into place when the scene starts and later carries out the one-way flight
// into a chosen galaxy. LoadScene does the bookkeeping and hides the map, then starts two routines
// that run side by side. LoadSceneCorou begins the load with activation held back and moves the
// camera, while LoadWatch eases loadingValue toward the load's progress and releases the new
// scene. They share operation and isLoading, so the load routine has to start first: a watch that
// finds isLoading false ends at once.
VEL_REGISTER_COMPONENT(GalaxySystemControl, [](auto& f) {
  f.Add("loadingSpeed", &GalaxySystemControl::loadingSpeed);
  f.Add("chongDong", &GalaxySystemControl::chongDong);
  f.Add("cameraTrn", &GalaxySystemControl::cameraTrn);
  f.Add("galaxyTrn", &GalaxySystemControl::galaxyTrn);
  f.Add("ultimateOrbitCamera", &GalaxySystemControl::ultimateOrbitCamera);
  f.Add("indicatorView", &GalaxySystemControl::indicatorView);
  f.Add("systemObj", &GalaxySystemControl::systemObj);
  f.Add("openingMoveSeconds", &GalaxySystemControl::openingMoveSeconds);
});

// Copies the eight fields registered above and nothing of a running flight, so a copy starts idle
// with no load of its own. A newly registered field must be added here too, or copies lose its
// value.
GalaxySystemControl::GalaxySystemControl(const GalaxySystemControl& o)
    : Component(o),
      loadingSpeed(o.loadingSpeed),
      chongDong(o.chongDong),
      cameraTrn(o.cameraTrn),
      galaxyTrn(o.galaxyTrn),
      ultimateOrbitCamera(o.ultimateOrbitCamera),
      indicatorView(o.indicatorView),
      systemObj(o.systemObj),
      openingMoveSeconds(o.openingMoveSeconds) {}

void GalaxySystemControl::SetOrbitEnabled(bool enabled) {
  if (UltimateOrbitCamera* orbit = ultimateOrbitCamera.Get()) orbit->SetEnabled(enabled);
}

void GalaxySystemControl::onStart() {
  // Off during the opening tween, so that the orbit camera does not compete with it for the
  // camera's position.
  SetOrbitEnabled(false);
  // A first visit's title names the Milky Way, the one galaxy labelled then: no label under it.
  if (Constants::IsFirstPlay() && indicatorView) indicatorView->SetActive(false);
  if (Node* cam = cameraTrn.Get())
    Tween::Move(cam, kStartPos, AccessibilitySettings::FlightSeconds(openingMoveSeconds))
        .OnComplete([this] { MovedStartPos(); });
  else
    MovedStartPos();
}

void GalaxySystemControl::MovedStartPos() {
  // A flight can begin before the opening move ends. The orbit camera must then stay off, as
  // LoadScene left it.
  if (!transiting_) SetOrbitEnabled(true);
}

GalaxyView* GalaxySystemControl::GetGalaxyView() {
  if (GalaxyView* v = galaxyView.Get()) return v;
  if (UIManager* registry = UIManager::GetInstance())
    if (Node* n = registry->GetSingleUI(UIType::GalaxyView_()))
      galaxyView = n->GetComponent<GalaxyView>();
  return galaxyView.Get();
}

void GalaxySystemControl::ShowLockTips(int galaxy) {
  if (GalaxyView* v = GetGalaxyView()) v->ShowGalaxyLockTip(galaxy);
}

void GalaxySystemControl::LoadScene(const std::string& sceneName, int galaxy) {
  if (transiting_) {
    Log("GalaxySystemControl: already flying into a galaxy; '" + sceneName + "' ignored");
    return;
  }
  // Set before anything is saved or hidden, so a second tap cannot rescale the wallet again or
  // start another load.
  transiting_ = true;
  sceneName_ = sceneName;
  // Entering galaxy 3 needs money level 2: at level 1 the rescale is tried and saved only if it
  // reports a change, while at level 2 or above the wallet is left alone. Going back to an earlier
  // galaxy therefore rescales nothing here.
  if (GameData::GetMoneyNumLevel() < galaxy - 1) {
    AllPlanetData record = GameData::GetAllGameData();
    if (GameData::RescaleWalletForGalaxy(record, galaxy))
      GameData::SaveAllGameData(GameData::ToJsonText(record));
  }
  GameData::SetCurrentGalaxyIndex(galaxy);
  if (GalaxyView* v = GetGalaxyView()) {
    v->HideBottomPanel();
    v->HideTopUI();
  }
  if (indicatorView) indicatorView->SetActive(false);
  if (systemObj) systemObj->SetActive(false);
  SetOrbitEnabled(false);
  if (chongDong) chongDong->SetActive(true);
  StartRoutine(LoadSceneCorou());
  StartRoutine(LoadWatch());
}

Routine GalaxySystemControl::LoadSceneCorou() {
  operation = SceneManager::LoadSceneAsync(sceneName_);
  if (!operation) {
    Log("GalaxySystemControl: the scene '" + sceneName_ + "' cannot be loaded");
    co_return;
  }
  // Without this the new scene could open as soon as it is loaded and cut the flight short.
  // LoadWatch lifts it.
  operation->allowSceneActivation = false;
  isLoading = true;
  if (Node* cam = cameraTrn.Get()) {
    // The opening move may still be running on this node. It has to be killed before the flight's
    // tween is added, or both would set the position.
    Tween::KillTarget(cam);
    // The map shows the galaxy above the list; the flight takes the whole screen.
    if (Camera* view = cam->GetComponent<Camera>()) {
      // The height follows y so that the top edge stays at 1: y 0.4 gives height 0.6, and y 0
      // gives the full screen.
      Tween::ToFloat(
          view, [view] { return view->rect.y; },
          [view](float y) {
            view->rect.y = y;
            view->rect.height = 1 - y;
          },
          0.0f, 1.0f);
    }
    if (galaxyTrn) cam->LookAt(galaxyTrn->Position());
    // Through the tunnel: 2 s of waiting, then 4 s of flight (shorter with reduced motion).
    Tween::Move(cam, Vector3{0, 0, 0}, AccessibilitySettings::FlightSeconds(4.0f))
        .SetDelay(AccessibilitySettings::FlightSeconds(2.0f));
  }
  co_await WaitFor(operation);
}

void GalaxySystemControl::StepLoadingValue(float dt, float progress) {
  targetValue = progress >= 0.9f ? 1.0f : progress;
  // Clamped, so a long frame lands on the target instead of passing it.
  float t = std::clamp(dt * loadingSpeed, 0.0f, 1.0f);
  loadingValue += (targetValue - loadingValue) * t;
  // Easing alone only creeps closer: at speed 1 and 0.1 s frames it runs 0.1, 0.19, 0.271. The
  // snap lets the value truly reach 1, which LoadWatch waits for.
  if (std::fabs(targetValue - loadingValue) < 0.01f) loadingValue = targetValue;
}

Routine GalaxySystemControl::LoadWatch() {
  // Runs beside the load; the load sets isLoading in the same frame it starts.
  while (isLoading) {
    StepLoadingValue(Time::DeltaTime(), operation ? operation->Progress() : 0.0f);
    if (static_cast<int>(loadingValue * 100.0f) >= 100) {
      co_await Wait(AccessibilitySettings::FlightSeconds(kTunnelSeconds));
      if (operation) operation->allowSceneActivation = true;
      isLoading = false;
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace vel
