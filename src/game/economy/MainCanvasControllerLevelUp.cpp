// The main screen's level-up flow: the level readout and bar, the level-up button, the view a
// level-up opens and what its videos pay.
#include <algorithm>

#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel {

// ---- level ----

const char* MainCanvasController::LevelUpViewFor(int level) {
  // Levels 3, 6 and 9 give the lottery, 4 and 5 the plain view. The result is one of the two
  // constants itself, which lets ClickLevelUpBtn compare pointers instead of text.
  return level % 3 == 0 ? kLotteryView : kLevelUpView;
}

void MainCanvasController::SetLevelProgress(float fill) {
  // The last value is remembered as passed in, before clamping, so a repeated value costs nothing
  // even when it lies above 1.
  if (!levelProgress || fill == lastFill_) return;
  lastFill_ = fill;
  levelProgress->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void MainCanvasController::ShowLevelUpReady() {
  SetLevelProgress(1.0f);
  // Hides the bar's container, not just the filling image, and the button appears instead.
  // ShowLevelView reverses this.
  if (levelProgress) SetShown(levelProgress->GetNode()->Parent(), false);
  if (levelUpBtn) SetShown(levelUpBtn->GetNode(), true);
}

void MainCanvasController::ShowLevelView() {
  int level = gameDataManager ? gameDataManager->nowAllPlanetData.level : 1;
  SetText(levelText.Get(), "Lv." + std::to_string(level));
  // No normal fill is -1, so the reset below is written even if the last fill was already 0.
  lastFill_ = -1;
  SetLevelProgress(0.0f);
  if (levelUpBtn) SetShown(levelUpBtn->GetNode(), false);
  if (levelProgress) SetShown(levelProgress->GetNode()->Parent(), true);
}

void MainCanvasController::ClickLevelUpBtn() {
  // This is the level before the rise, or 1 without a data manager, which opens the plain view.
  int level = gameDataManager ? gameDataManager->nowAllPlanetData.level : 1;
  const char* path = LevelUpViewFor(level);
  if (OpenView(path)) return;
  // Without the lottery wheel the level-up must still be reachable.
  if (path != kLevelUpView) {
    Log("MainCanvasController: the level lottery cannot open; the level-up screen stands in");
    OpenView(kLevelUpView);
  }
}

void MainCanvasController::ChangeLevelView() {
  // The level must rise first, as ShowLevelView reads it back for the text.
  if (gameDataManager) gameDataManager->UpgradeLevel();
  ShowLevelView();
}

void MainCanvasController::LevelUpAdsSucc() {
  // Five times the plain 180 seconds. The amount is fixed before the level changes.
  ShowCoinEffect(ProductionTimes(900));
  ChangeLevelView();
}

void MainCanvasController::LevelUpAdsFail() {
  // The plain reward, paid after a failed video and also when the pop-up is simply closed.
  ShowCoinEffect(ProductionTimes(180));
  ChangeLevelView();
}

void MainCanvasController::ShowLevelUpRewardAds() {
  // A video may end after the screen is gone, so both callbacks test the Ref first.
  Ref<MainCanvasController> self(this);
  Services::Get<IAdsFacade>().ShowRewardVideo(
      [self] {
        if (self) self->LevelUpAdsSucc();
      },
      [self] {
        if (self) self->LevelUpAdsFail();
      });
}

void MainCanvasController::ShowLevelUpDefaultAds() {
  // Reward and level come before the ad decision, so neither depends on an ad, which therefore
  // needs no callbacks.
  LevelUpAdsFail();
  if (Services::Get<IIdleAdPacing>().ShouldPlayDefaultAds() && Random::Range(0, 2) == 1 &&
      !Constants::IsRemovedAds())
    Services::Get<IAdsFacade>().ShowDefaultAd(nullptr, nullptr);
}

}  // namespace vel
