// The level-up pop-up ("Views/Main/LevelUpView"): shows the reward of the level (180 times the
// production), claims five times as much with a rewarded video (or a subscriber's free claim of
// the day), and pays the plain reward when closed. Either way the level rises through the main
// screen, which then may show an interstitial.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class MainCanvasController;

class LevelUpView : public Component {
  VEL_COMPONENT(LevelUpView)
 public:
  Ref<Node> panelView;
  Ref<Text> titleText, bonusNumText, adsFreeNumText;
  Ref<Button> adsBtn;
  bool isSubscribed = false;
  bool freeClaim = false;  // the ad button claims a free reward of the day
  RoutineHandle readyCoro;

  void onStart() override;
  void onActivate() override;

  void ClickCloseBtn();
  void ClickAdsBtn();

  // The ad button's routine: a subscriber's free claim, or a video once one is ready.
  Routine CheckAdsReady();

 private:
  MainCanvasController* Controller() const;
  void Close();
};

}  // namespace vel
