// The diamond shop's screen (see ShopCanvasController.h).
#include "game/shop/ShopCanvasController.h"

#include <string>

#include "game/economy/IMainCanvas.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/services/IAnalytics.h"
#include "game/shop/MyIapManager.h"
#include "platform/content.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Runs the shop screen: it shows the balance, hides subscriptions already owned and turns clicks
// into requests to the purchase manager or the ads service. Successes come back through callbacks
// that hold a Ref to the shop and end in AddDiamondEffect, which plays the effect and schedules a
// new reading of the balance. Purchases are already granted when their callbacks run; only the
// rewarded video adds diamonds from here. Two routines, one waiting for an ad and one for the
// balance, are stopped before they are restarted and at teardown.
VEL_REGISTER_COMPONENT(ShopCanvasController, [](auto& f) {
  f.Add("diamondNumText", &ShopCanvasController::diamondNumText);
  f.Add("diamondCount", &ShopCanvasController::diamondCount);
  f.Add("freeAdsBtn", &ShopCanvasController::freeAdsBtn);
  f.Add("buySubsWeekBtn", &ShopCanvasController::buySubsWeekBtn);
  f.Add("buySubsMonthBtn", &ShopCanvasController::buySubsMonthBtn);
  f.Add("weekText", &ShopCanvasController::weekText);
  f.Add("monthText", &ShopCanvasController::monthText);
  f.Add("subsTermText", &ShopCanvasController::subsTermText);
  f.Add("weekTip2Text", &ShopCanvasController::weekTip2Text);
  f.Add("monthTip2Text", &ShopCanvasController::monthTip2Text);
  f.Add("panel", &ShopCanvasController::panel);
});

VEL_REGISTER_ACTIONS(ShopCanvasController, [](auto& a) {
  using C = ShopCanvasController;
  a.Add("ClickBuyDiamonds", &C::ClickBuyDiamonds)
      .Add("ClickSubsWeekBtn", &C::ClickSubsWeekBtn)
      .Add("ClickSubsMonthBtn", &C::ClickSubsMonthBtn)
      .Add("ClickFreeAdsBtn", &C::ClickFreeAdsBtn)
      .Add("ClickTermsSub", &C::ClickTermsSub)
      .Add("ClickTermsPrivacy", &C::ClickTermsPrivacy)
      .Add("ClickTermsService", &C::ClickTermsService)
      .Add("ClickClose", &C::ClickClose);
});

std::string ShopCanvasController::SubsTip(int freeRewards) {
  std::string line = Localization::Translate("TIP_SUBS_2");
  std::string number = "<color=\"#35fdfd\"><b> " + std::to_string(freeRewards) + " </b></color>";
  // Only the first "{0}" (3 characters) is replaced. A translation without it is returned
  // unchanged, since replacing at npos would throw.
  if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, number);
  return line;
}

void ShopCanvasController::onStart() {
  ShowBalance();
  readyCoro_ = StartRoutine(CheckAdsReady());
  HideBoughtSubs();
  if (Text* t = weekText.Get()) t->text = Localization::Translate("Week");
  if (Text* t = monthText.Get()) t->text = Localization::Translate("Month");
  if (Text* t = subsTermText.Get()) t->text = Localization::Translate("Tip_Subs_Android");
  if (Text* t = weekTip2Text.Get()) t->text = SubsTip(Constants::SUBS_WEEK_FREE_REWARDS);
  if (Text* t = monthTip2Text.Get()) t->text = SubsTip(Constants::SUBS_MONTH_FREE_REWARDS);
  if (Node* p = panel.Get()) {
    // The panel starts at a quarter of its size and grows to full size in 0.3 s, with OutBack
    // carrying it slightly past 1 before it settles.
    p->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(p, 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  Services::Get<IAnalytics>().LogOpenShopView();
}

void ShopCanvasController::onTeardown() {
  readyCoro_.Stop();
  balanceCoro_.Stop();
  // HasInstance is asked first so that closing the shop does not call for a manager when there is
  // none.
  if (MyIapManager::HasInstance()) MyIapManager::Instance()->ClearCallbacks();
  Resources::UnloadUnusedAssets();
}

void ShopCanvasController::ShowBalance() {
  // A copy for display; the stored balance belongs to Constants, so changing this member pays
  // nothing.
  diamondCount = Constants::GetDiamondCount();
  if (Text* t = diamondNumText.Get()) t->text = std::to_string(diamondCount);
}

void ShopCanvasController::HideBoughtSubs() {
  // This only hides buttons and never shows them again. After a purchase it relies on the grant
  // having set the flags before the callback runs.
  if (Node* b = buySubsWeekBtn.Get(); b && Constants::IsSubsWeek()) b->SetActive(false);
  if (Node* b = buySubsMonthBtn.Get(); b && Constants::IsSubsMonth()) b->SetActive(false);
}

// Keeps the free diamonds button disabled until a rewarded ad is ready, asking for one once and
// then checking every second. It ends when it enables the button, so each watched video has to
// start it again.
Routine ShopCanvasController::CheckAdsReady() {
  if (Button* b = freeAdsBtn.Get()) b->interactable = false;
  if (!Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd))
    Services::Get<IAdsFacade>().FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      if (Button* b = freeAdsBtn.Get()) b->interactable = true;
      co_return;
    }
    co_await Wait(1.0f);
  }
}

void ShopCanvasController::ClickBuyDiamonds(int buyNum) {
  MyIapManager* manager = MyIapManager::Instance();
  if (!manager) return;
  // The callback can outlive the shop, so it holds a Ref, which tests false once the shop is gone,
  // and not a bare `this`.
  Ref<ShopCanvasController> self(this);
  manager->BuyDiamondWithNum(buyNum, [self](int bought) {
    if (self) self->DiamondBoughtCallback(bought);
  });
}

void ShopCanvasController::DiamondBoughtCallback(int boughtNum) {
  Log("DiamondBought Callback: " + std::to_string(boughtNum));
  AddDiamondEffect();
}

void ShopCanvasController::ClickSubsWeekBtn() {
  MyIapManager* manager = MyIapManager::Instance();
  if (!manager) return;
  Ref<ShopCanvasController> self(this);
  manager->BuySubsWeek([self] {
    if (!self) return;
    // The subscription flag is already stored here, so the button for it disappears at once.
    self->HideBoughtSubs();
    self->AddDiamondEffect();
  });
}

void ShopCanvasController::ClickSubsMonthBtn() {
  MyIapManager* manager = MyIapManager::Instance();
  if (!manager) return;
  Ref<ShopCanvasController> self(this);
  manager->BuySubsMonth([self] {
    if (!self) return;
    self->HideBoughtSubs();
    self->AddDiamondEffect();
  });
}

void ShopCanvasController::ClickFreeAdsBtn() {
  Ref<ShopCanvasController> self(this);
  Services::Get<IAdsFacade>().ShowRewardVideo(
      [self] {
        // The video was watched: it pays even when the shop has closed meanwhile.
        Constants::AddDiamondCount(kFreeAdsDiamonds);
        // Only the shop's own display depends on the shop still being there; the main screen's
        // balance is refreshed either way.
        if (self) self->FreeAdsSucc();
        Services::Get<IMainCanvas>().RefreshDiamond();
      },
      nullptr);
}

void ShopCanvasController::FreeAdsSucc() {
  AddDiamondEffect();
  // The earlier wait is replaced by a new one, which disables the button again until the next ad
  // is ready.
  readyCoro_.Stop();
  readyCoro_ = StartRoutine(CheckAdsReady());
}

void ShopCanvasController::AddDiamondEffect() {
  // Two successes within 0.8 s lead to one refresh, timed from the later one. The routine starts
  // before the effect view is created, so the balance is updated even when that view cannot be
  // made.
  balanceCoro_.Stop();
  balanceCoro_ = StartRoutine(RefreshBalanceLater());
  Node* view = Resources::InstantiateView(kCollectEffectView, GetNode());
  if (!view) return;
  Services::On<ICollectEffect>(view).StartCollectEffect(ICollectEffect::kDiamonds,
                                                        [] { Log("AddDiamondEffect"); });
}

Routine ShopCanvasController::RefreshBalanceLater() {
  co_await Wait(kBalanceDelay);
  // The balance is read after the wait, so it includes everything granted in the meantime.
  ShowBalance();
}

void ShopCanvasController::ClickTermsSub() { Resources::InstantiateView(kTermsSubs, GetNode()); }
void ShopCanvasController::ClickTermsPrivacy() {
  Resources::InstantiateView(kTermsPolicy, GetNode());
}
void ShopCanvasController::ClickTermsService() {
  Resources::InstantiateView(kTermsService, GetNode());
}

void ShopCanvasController::ClickClose() {
  // The main screen takes over the current balance without waiting for the shop's own delayed
  // refresh, which teardown stops.
  Services::Get<IMainCanvas>().RefreshDiamond();
  Destroy(GetNode());
}

}  // namespace vel
