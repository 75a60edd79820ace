// The diamond shop ("Views/Main/ShopCanvas"), opened by the main screen's diamond "+" button:
// five diamond packs and the weekly and monthly subscriptions (bought through MyIapManager), 20
// free diamonds per rewarded video, and the three terms pages. A bought subscription's button
// hides; a subscriber sees the daily free rewards in the subscriptions' tips.
//
// The grants themselves are the purchase manager's (a pack's diamonds, a subscription's flags and
// bonus): the shop's callbacks only show them, the balance 0.8 s after a success and the diamonds
// flying in. Closing the shop forgets its callbacks, so a purchase that completes later (at once
// or at the next start) is still granted but runs nothing of the closed shop.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ShopCanvasController : public Component {
  VEL_COMPONENT(ShopCanvasController)
 public:
  static constexpr const char* kPath = "Views/Main/ShopCanvas";
  static constexpr const char* kTermsSubs = "Views/Terms/TermsSubs";
  static constexpr const char* kTermsPolicy = "Views/Terms/TermsPolicy";
  static constexpr const char* kTermsService = "Views/Terms/TermsService";
  static constexpr const char* kCollectEffectView = "Views/Main/CollectEffectView";
  static constexpr int kFreeAdsDiamonds = 20;
  static constexpr float kBalanceDelay = 0.8f;

  Ref<Text> diamondNumText;
  int diamondCount = 0;
  Ref<Button> freeAdsBtn;
  Ref<Node> buySubsWeekBtn, buySubsMonthBtn;
  Ref<Text> weekText, monthText, subsTermText, weekTip2Text, monthTip2Text;
  Ref<Node> panel;  // scaled in when the shop opens

  // The tip of a subscription: term "TIP_SUBS_2" with the daily free rewards, bold in #35fdfd.
  static std::string SubsTip(int freeRewards);

  void onStart() override;
  void onTeardown() override;

  void ClickBuyDiamonds(int buyNum);
  void ClickSubsWeekBtn();
  void ClickSubsMonthBtn();
  void ClickFreeAdsBtn();
  void ClickTermsSub();
  void ClickTermsPrivacy();
  void ClickTermsService();
  void ClickClose();

  void DiamondBoughtCallback(int boughtNum);
  void FreeAdsSucc();
  // Shows the balance again after 0.8 s and flies diamonds in.
  void AddDiamondEffect();

 private:
  void ShowBalance();
  void HideBoughtSubs();
  Routine CheckAdsReady();
  Routine RefreshBalanceLater();

  RoutineHandle readyCoro_;
  RoutineHandle balanceCoro_;
};

}  // namespace vel
