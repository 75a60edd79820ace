// The time-machine bonus offer: amount, wait for the bar, video or diamonds.
#include "game/offers/BonusAdsView.h"

#include "game/hud/MoneyText.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/content.h"
#include "platform/services.h"

namespace vel {

// Shows the bonus amount with either its buttons or a countdown. onStart asks the pacing service
// which applies; when the countdown runs out, OnCountdownEnd swaps the timer for the buttons.
VEL_REGISTER_COMPONENT(BonusAdsView, [](auto& f) {
  OfferView::AddOfferFields<BonusAdsView>(f);
  f.Add("bonusNumText", &BonusAdsView::bonusNumText);
});

VEL_REGISTER_ACTIONS(BonusAdsView, [](auto& a) {
  a.Add("ClickAdsBtn", &BonusAdsView::ClickAdsBtn)
      .Add("ClickDiamondBtn", &BonusAdsView::ClickDiamondBtn)
      .Add("ClickCloseBtn", &BonusAdsView::ClickCloseBtn);
});

void BonusAdsView::onStart() {
  OpenOffer(true, "TimeMachine", "Tip_6");
  IIdleAdPacing& pacing = Services::Get<IIdleAdPacing>();
  bool due = pacing.ShouldShowBonusBar();
  SetShown(btnsGo.Get(), due);
  SetShown(timerGo.Get(), !due);
  if (!due) StartCountdown(pacing.GetBonusTime());
}

void BonusAdsView::onActivate() {
  SetText(bonusNumText.Get(), "+" + MoneyText(Screen().BonusAmount()));
}

void BonusAdsView::WatchVideo() {
  IMainCanvas& screen = Screen();
  screen.ShowBonusAds();
  // A video that pays through BuffTimers::BonusAdsSucc resets the clock again with the same -70,
  // so the wait then restarts from the payout.
  screen.ResetBonusBarTime(kAfterPress);
}

void BonusAdsView::OnCountdownEnd() {
  SetShown(timerGo.Get(), false);
  SetShown(btnsGo.Get(), true);
}

}  // namespace vel
