// The welcome-back pop-up ("Views/Main/OfflineMoneyView"): what the Sun and planets earned while
// the player was away and for how long; collect it plainly, or three times over plus 20 diamonds
// after a rewarded video (a failed video pays the plain amount). Whatever path is taken, the
// amount is paid once.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class OfflineMoneyView : public Component {
  VEL_COMPONENT(OfflineMoneyView)
 public:
  static constexpr int kVideoDiamonds = 20;

  Ref<Text> titleText, moneyText, tipText, awayMinuteText;
  Ref<Button> getAdsBtn, closeBtn;
  Ref<Animator> adsBtnAnimator;
  bool isAdsAvailable = false;
  int moneyCount = 0;
  RoutineHandle readyCoro;

  void onStart() override;
  void onTeardown() override { StopAllRoutines(); }

  void RefreshMoneyText(int count, int minuteCount);
  void ClickClose();
  void ClickGetBtn();
  void AdsBackMoneySucc();
  void AdsBackMoneyFail();
  Routine CheckAdsReady();

 private:
  // Pays `atoms` (and `diamonds`) unless a collect path already paid; false when one did.
  bool Pay(int atoms, int diamonds);
  void ShowEffect(int type);
  bool paid_ = false;
};

}  // namespace vel
