// The auto-tap offer: modes by time left, the duration upgrade and its tier bar.
#include "game/offers/AutoTapView.h"

#include "game/offers/OfferMath.h"
#include "game/progress/Constants.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

// Offers timed auto-tapping and sells longer durations, with the texts, price and bar all drawn
// from autoTime. onStart loads that duration, fills the texts and picks a mode from the seconds
// left on a running auto-tap. An upgrade spends diamonds, raises and stores autoTime, then
// animates the bar; EndAnimation redraws from autoTime once the bar settles. While animating_ is
// set, further upgrade clicks are ignored.
VEL_REGISTER_COMPONENT(AutoTapView, [](auto& f) {
  using V = AutoTapView;
  OfferView::AddOfferFields<V>(f);
  f.Add("adsText", &V::adsText);
  f.Add("adsTipText", &V::adsTipText);
  f.Add("upMonetyText", &V::upMonetyText);
  f.Add("upgradeBtn", &V::upgradeBtn);
  f.Add("barFill", &V::barFill);
  f.Add("labels", &V::labels);
});

VEL_REGISTER_ACTIONS(AutoTapView, [](auto& a) {
  a.Add("ClickAdsBtn", &AutoTapView::ClickAdsBtn)
      .Add("ClickUpgradeBtn", &AutoTapView::ClickUpgradeBtn)
      .Add("ClickCloseBtn", &AutoTapView::ClickCloseBtn);
});

// An off-grid value is logged and replaced only in the result; the stored one stays. For example,
// 137 is read as 130.
int AutoTapView::GetAutoTime() {
  int stored = Prefs().GetInt(PREFS_AUTO_TIME, OfferMath::kAutoTimeDefault);
  int t = OfferMath::ClampAutoTime(stored);
  if (t != stored)
    Log("AutoTapView: the stored auto-tap duration " + std::to_string(stored) +
        " s is not a 10 s step of 90..250; " + std::to_string(t) + " s is used");
  return t;
}

// With a duration of 90, 180 s left still gives TipTime and 181 s gives Timer.
AutoTapView::Mode AutoTapView::ModeFor(int left, int duration) {
  if (left <= 0) return Mode::Normal;
  return left > 2 * duration ? Mode::Timer : Mode::TipTime;
}

void AutoTapView::onStart() {
  // Comes first because Refresh, ModeFor and Show all depend on autoTime.
  autoTime = GetAutoTime();
  OpenOffer(true, "AutoTapBonus", "");
  Refresh();
  int left = Screen().AutoLeftTime();
  Show(ModeFor(left, autoTime));
  if (mode != Mode::Normal) StartCountdown(left);
}

void AutoTapView::Show(Mode m) {
  mode = m;
  SetShown(timerGo.Get(), m != Mode::Normal);
  if (adsBtn) SetShown(adsBtn->GetNode(), m != Mode::Timer);
  if (adsText) SetShown(adsText->GetNode(), m == Mode::Normal);
  if (adsTipText) {
    SetText(adsTipText.Get(), OfferMath::Format("+{0}s", std::to_string(autoTime)));
    SetShown(adsTipText->GetNode(), m == Mode::TipTime);
  }
}

// With base 90 the third label (i = 2) reads 110s.
void AutoTapView::Relabel(int base) {
  for (size_t i = 0; i < labels.size(); ++i)
    SetText(labels[i].Get(),
            OfferMath::Format(
                "{0}s", std::to_string(base + static_cast<int>(i) * OfferMath::kAutoTimeStep)));
}

void AutoTapView::Refresh(bool setFill) {
  OfferMath::AutoTier tier = OfferMath::TierOf(autoTime);
  upMoneyCount = tier.price;
  SetText(contentText.Get(),
          OfferMath::Format(MyLanguageHelper::GetLocalizedText("Tip_4"), std::to_string(autoTime)));
  Relabel(tier.base);
  bool full = autoTime >= MAX_AUTO_TIME;
  SetText(upMonetyText.Get(),
          full ? MyLanguageHelper::GetLocalizedText("Max") : std::to_string(upMoneyCount));
  if (upgradeBtn) upgradeBtn->interactable = !full && Constants::CheckDiamondEnough(upMoneyCount);
  if (setFill && barFill) barFill->fillAmount = OfferMath::AutoFill(autoTime);
  Screen().UpdateDiamondText();
}

void AutoTapView::EndAnimation() {
  animating_ = false;
  Refresh();
}

void AutoTapView::ClickUpgradeBtn() {
  if (IsClosed() || animating_ || autoTime >= MAX_AUTO_TIME) return;
  // Priced from the duration before the step, since the raised one may belong to a dearer tier.
  int price = OfferMath::TierOf(autoTime).price;
  if (!TrySpendDiamonds(price)) {
    Refresh();
    return;
  }
  autoTime = OfferMath::ClampAutoTime(autoTime + OfferMath::kAutoTimeStep);
  // Stored before the animation, so closing the view midway loses no bought step.
  Prefs().SetInt(PREFS_AUTO_TIME, autoTime);
  Screen().RefreshDiamond();
  barTween_.Kill();
  animating_ = true;
  if (upgradeBtn) upgradeBtn->interactable = false;
  // The tween callbacks test this reference, as the view may be gone when they run.
  Ref<AutoTapView> self(this);
  if (!barFill) {
    EndAnimation();
    return;
  }
  float fill = barFill->fillAmount;
  // Fills of 0.2, 0.4 and 0.6 gain a step here; 0.8 falls through to finish the tier. Comparing
  // with 0.79 instead of 0.8 absorbs float rounding in the sums.
  if (fill < 0.79f) {
    barTween_ = Tween::Fill(barFill.Get(), fill + 0.2f, 0.5f).OnComplete([self] {
      if (self) self->EndAnimation();
    });
    return;
  }
  barTween_ = Tween::Fill(barFill.Get(), 1.0f, 0.5f).OnComplete([self] {
    if (!self) return;
    // At the maximum there is no next tier, so the bar stays full.
    if (self->autoTime >= MAX_AUTO_TIME || !self->barFill) {
      self->EndAnimation();
      return;
    }
    self->barTween_ = Tween::Fill(self->barFill.Get(), 0.2f, 0.25f)
                          .SetDelay(0.2f)
                          .OnStart([self] {
                            if (self) self->Relabel(OfferMath::TierOf(self->autoTime).base);
                          })
                          .OnComplete([self] {
                            if (self) self->EndAnimation();
                          });
  });
}

}  // namespace vel
