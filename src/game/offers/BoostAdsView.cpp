// The boost offer: its three modes, the percent with satellites, video or diamonds.
#include "game/offers/BoostAdsView.h"

#include "game/economy/SatelliteData.h"
#include "game/offers/OfferMath.h"
#include "game/progress/GameData.h"
#include "platform/content.h"

namespace vel {

// Picks one of three layouts from the boost seconds left and runs a countdown beside it. onStart
// sets the percent text from the current galaxy's owned satellites, then shows the mode and starts
// the countdown if a boost is running. Show alone switches the groups, so onStart and
// OnCountdownEnd both go through it.
VEL_REGISTER_COMPONENT(BoostAdsView, [](auto& f) {
  OfferView::AddOfferFields<BoostAdsView>(f);
  f.Add("percentText", &BoostAdsView::percentText);
  f.Add("tipTimeGo", &BoostAdsView::tipTimeGo);
});

VEL_REGISTER_ACTIONS(BoostAdsView, [](auto& a) {
  a.Add("ClickAdsBtn", &BoostAdsView::ClickAdsBtn)
      .Add("ClickDiamondBtn", &BoostAdsView::ClickDiamondBtn)
      .Add("ClickCloseBtn", &BoostAdsView::ClickCloseBtn);
});

// An expired boost, stored as -1, counts as Normal; 660 s gives TipTime and 661 s Timer.
BoostAdsView::Mode BoostAdsView::ModeFor(int left) {
  if (left <= 0) return Mode::Normal;
  return left > kTimerOnlyAbove ? Mode::Timer : Mode::TipTime;
}

void BoostAdsView::onStart() {
  OpenOffer(true, "TripleBoost", "Tip_7");
  SetText(percentText.Get(), OfferMath::BoostPercentText(
                                 SatelliteData::OwnedCount(GameData::GetCurrentGalaxyIndex())));
  int left = Screen().BoostLeftTime();
  Show(ModeFor(left));
  if (mode != Mode::Normal) StartCountdown(left);
}

void BoostAdsView::Show(Mode m) {
  mode = m;
  SetShown(btnsGo.Get(), m != Mode::Timer);
  SetShown(timerGo.Get(), m == Mode::Timer);
  SetShown(tipTimeGo.Get(), m == Mode::TipTime);
  SetTerm(contentText.Get(), m == Mode::TipTime ? "Boost_SixMinutes" : "Tip_7");
}

void BoostAdsView::OnCountdownStep(int /*left*/, const std::string& clock) {
  // The group tipTimeGo around this text is hidden in the other modes.
  if (mode == Mode::TipTime) SetText(tipTimeText.Get(), clock);
}

}  // namespace vel
