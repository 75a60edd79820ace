// The daily check-in pop-up ("Views/Main/CheckInView"), opened by the main screen on the first
// start of each calendar day: seven day entries, today's claimable once, plainly or doubled by a
// rewarded video; subscribers get 150 (weekly) or 250 (monthly) diamonds more on every claim.
// A video error closes it without a claim (it opens again at the next start that day). Closing
// refills a subscriber's free rewards of the day.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CheckInItem;

class CheckInView : public Component {
  VEL_COMPONENT(CheckInView)
 public:
  static constexpr int kWeeklyBonus = 150;
  static constexpr int kMonthlyBonus = 250;

  std::vector<Ref<CheckInItem>> checkInItems;
  int keepCheckInDays = 0;
  Ref<CheckInItem> nowCanCheck;
  Ref<Node> vipView;
  Ref<Text> vipNumText, titleText;
  int addVipNum = 0;
  Ref<Button> adsBtn, checkBtn;
  RoutineHandle readyCoro;

  void onStart() override;
  void CheckBtnClick();
  void ClickAdsBtn();
  void ShowAdsSucc();
  void Close();
  Routine CheckAdsReady();

 private:
  bool claimed_ = false;
};

}  // namespace vel
