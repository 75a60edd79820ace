// The loading screen's tip, bar and scene opening.
#include "game/startup/AsyncLoadScene.h"

#include <cmath>

#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/math.h"
#include "platform/time.h"

namespace vel {

// Runs a background scene load behind an eased progress bar. onStart shows the tip and starts
// AsyncLoading, which stores the operation and sets isLoading; from then on onFrame drives the
// bar. When the bar is full, onFrame starts OpenScene, which lets the held scene activate.
VEL_REGISTER_COMPONENT(AsyncLoadScene, [](auto& f) {
  f.Add("loadingSpeed", &AsyncLoadScene::loadingSpeed);
  f.Add("loadUI", &AsyncLoadScene::loadUI);
  f.Add("loadProgress", &AsyncLoadScene::loadProgress);
  f.Add("loadText", &AsyncLoadScene::loadText);
});

void AsyncLoadScene::onStart() {
  InitText();
  if (loadUI) loadUI->SetActive(true);
  StartRoutine(AsyncLoading(TARGET_SCENE));
}

void AsyncLoadScene::InitText() {
  strs.assign(20, std::string());
  int n = Random::Range(0, kTipCount);
  if (!loadText) return;
  loadText->text = MyLanguageHelper::GetLocalizedText("science_" + std::to_string(n));
  // Shown right-aligned in Arabic; a mirrored layout already shows a left alignment on the right.
  if (MyLanguageHelper::GetCurrentLanguage() == "Arabic")
    loadText->alignment =
        loadText->IsMirrored() ? Text::Alignment::MiddleLeft : Text::Alignment::MiddleRight;
}

Routine AsyncLoadScene::AsyncLoading(std::string sceneName) {
  operation = SceneManager::LoadSceneAsync(sceneName);
  // Activation is held back so that a fast load cannot replace this screen before the bar has
  // filled.
  operation->allowSceneActivation = false;
  isLoading = true;
  co_await WaitFor(operation);
}

void AsyncLoadScene::onFrame() {
  if (!isLoading || !operation) return;
  targetValue = operation->Progress();
  // A load with held-back activation stops at 0.9: that is as good as done.
  if (operation->Progress() >= 0.9f) targetValue = 1;
  if (targetValue != loadingValue) {
    // Each frame closes a share of the remaining gap: at speed 4 and a 0.02 s frame, 8% of it.
    loadingValue = Mathf::Lerp(loadingValue, targetValue, Time::DeltaTime() * loadingSpeed);
    if (loadProgress) loadProgress->fillAmount = loadingValue;
    // Easing alone only creeps towards the target, so the last hundredth is snapped. Without it
    // the test below would wait longer, since 0.995 still truncates to 99.
    if (std::fabs(loadingValue - targetValue) < 0.01f) loadingValue = targetValue;
  }
  if (static_cast<int>(loadingValue * 100) == 100) {
    StartRoutine(OpenScene());
    // Stops onFrame from starting OpenScene again during its half-second wait.
    isLoading = false;
  }
}

Routine AsyncLoadScene::OpenScene() {
  co_await Wait(0.5f);
  if (operation) operation->allowSceneActivation = true;
}

}  // namespace vel
