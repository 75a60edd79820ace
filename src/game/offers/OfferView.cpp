// The offer pop-ups' shared opening, ready check, countdown, payment and closing.
#include "game/offers/OfferView.h"

#include "game/offers/OfferMath.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

// Carries an offer from its opening to its payment. OpenOffer fills the panel and starts
// CheckAdsEnable, which sets freeClaim and enables the ad button; ClickAdsBtn later reads
// freeClaim to choose between paying at once and showing a video. Both paying clicks call Close
// before they pay, and closed_ then turns further clicks away. Derived views supply the payout
// through PayNow and WatchVideo.
IMainCanvas& OfferView::Screen() { return Services::Get<IMainCanvas>(); }

bool OfferView::TrySpendDiamonds(int price) {
  // A negative price would add diamonds in the subtraction below. A price of 0 passes and leaves
  // the balance as it is.
  if (price < 0) return false;
  int balance = Constants::GetDiamondCount();
  if (balance < price) {
    Log("OfferView: " + std::to_string(price) + " diamonds asked with " + std::to_string(balance) +
        " held; nothing is taken");
    return false;
  }
  Constants::SetDiamondCount(balance - price);
  return true;
}

void OfferView::SetShown(Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void OfferView::SetText(Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

void OfferView::SetTerm(Text* text, const std::string& term) {
  if (text && !term.empty()) SetText(text, MyLanguageHelper::GetLocalizedText(term));
}

void OfferView::TweenPanelIn(float from, float seconds) {
  if (!panelView) return;
  // Set before the tween starts, so the panel is not first drawn at full size. OutBack overshoots
  // 1 a little and settles back.
  panelView->SetLocalScale({from, from, from});
  Tween::Scale(panelView.Get(), 1.0f, seconds).SetEase(Ease::OutBack);
}

void OfferView::OpenOffer(bool withShortcut, const std::string& titleTerm,
                          const std::string& contentTerm, float openFrom, float openSeconds) {
  // Must be set before CheckAdsEnable starts, which reads it to decide on the shortcut.
  isSubscribed = Constants::IsSubsWeek() || Constants::IsSubsMonth();
  TweenPanelIn(openFrom, openSeconds);
  // Hidden before the ready check, which shows it again for a free claim.
  if (adsFreeNumText) SetShown(adsFreeNumText->GetNode(), false);
  readyCoro = StartRoutine(CheckAdsEnable(withShortcut));
  if (HasDiamondPrice()) {
    SetText(diamondNumText.Get(), std::to_string(diamondCount));
    // Only the state at opening; ClickDiamondBtn checks the balance again.
    if (diamondBtn) diamondBtn->interactable = Constants::CheckDiamondEnough(diamondCount);
  }
  SetTerm(titleText.Get(), titleTerm);
  SetTerm(contentText.Get(), contentTerm);
}

Routine OfferView::CheckAdsEnable(bool withShortcut) {
  int freeCount = Constants::GetTodayFreeRewardNum();
  if (withShortcut && isSubscribed && freeCount > 0) {
    freeClaim = true;
    if (adsFreeNumText) {
      SetText(adsFreeNumText.Get(),
              OfferMath::FreeText(MyLanguageHelper::GetLocalizedText("FreeClaims"), freeCount,
                                  Constants::IsSubsWeek(), Constants::IsSubsMonth()));
      SetShown(adsFreeNumText->GetNode(), true);
    }
    if (adsBtn) adsBtn->interactable = true;
    co_return;
  }
  // Reset here because ClickAdsBtn restarts this routine once the free claims have run out.
  freeClaim = false;
  if (adsBtn) adsBtn->interactable = false;
  if (!Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd))
    Services::Get<IAdsFacade>().FillRewardAd();
  for (;;) {
    // Looks at once and then every second. The routine ends when the button is enabled, so nothing
    // here disables it later.
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      if (adsBtn) adsBtn->interactable = true;
      co_return;
    }
    co_await Wait(1.0f);
  }
}

Routine OfferView::Countdown(int left) {
  for (;;) {
    // Tested after the wait, so 00:00 stays up for a full second: a start of 2 shows 2, 1, 0 and
    // ends after about three seconds. A negative start ends at once.
    if (left < 0) {
      OnCountdownEnd();
      co_return;
    }
    std::string clock = OfferMath::Clock(left);
    SetText(timerText.Get(), clock);
    OnCountdownStep(left, clock);
    co_await Wait(1.0f);
    --left;
  }
}

void OfferView::StartCountdown(int left) {
  // Two running countdowns would both write timerText and both call OnCountdownEnd.
  countdownCoro.Stop();
  countdownCoro = StartRoutine(Countdown(left));
}

void OfferView::ClickAdsBtn() {
  if (closed_) return;
  if (freeClaim) {
    int left = Constants::GetTodayFreeRewardNum();
    if (left <= 0) {
      // Spent meanwhile (another view): back to the ordinary video button.
      readyCoro.Stop();
      readyCoro = StartRoutine(CheckAdsEnable(false));
      return;
    }
    Constants::SetTodayFreeRewardNum(left - 1);
    // Closing first sets closed_ before any payout code runs. PayNow, like WatchVideo below, is
    // still called on this object, so it has to outlive Close until the call returns.
    Close();
    PayNow();
    return;
  }
  Close();
  WatchVideo();
}

void OfferView::ClickDiamondBtn() {
  if (closed_ || !HasDiamondPrice()) return;
  if (!TrySpendDiamonds(diamondCount)) {
    // Too few diamonds: the view stays open, so the video can still be chosen.
    if (diamondBtn) diamondBtn->interactable = false;
    return;
  }
  Close();
  // The price is already taken, so the screen shows the new balance before the payout starts.
  Screen().RefreshDiamond();
  PayNow();
}

void OfferView::Close() {
  if (closed_) return;
  // Set before the node is touched, so a call that comes back here during SetActive returns at
  // once.
  closed_ = true;
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
