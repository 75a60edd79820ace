// The check-in calendar: which day is claimable, the subscriber bonus, plain and doubled claims.
#include "game/rewards/CheckInView.h"

#include "game/economy/IMainCanvas.h"
#include "game/progress/Constants.h"
#include "game/rewards/CheckInItem.h"
#include "game/rewards/IAdsFacade.h"
#include "game/rewards/MyAchievementHelper.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

// Drives the check-in pop-up from opening to a single claim. onStart puts the claimable day into
// nowCanCheck and sets the subscriber bonus, and CheckAdsReady unlocks the video button once a
// video is playable. Both claim paths, the plain button and the video's success callback, pass the
// claimed_ guard, add the bonus and hand over to the CheckInItem, which closes the view after a
// diamond day.
VEL_REGISTER_COMPONENT(CheckInView, [](auto& f) {
  f.Add("checkInItems", &CheckInView::checkInItems);
  f.Add("vipView", &CheckInView::vipView);
  f.Add("vipNumText", &CheckInView::vipNumText);
  f.Add("titleText", &CheckInView::titleText);
  f.Add("adsBtn", &CheckInView::adsBtn);
  f.Add("checkBtn", &CheckInView::checkBtn);
});

VEL_REGISTER_ACTIONS(CheckInView, [](auto& a) {
  a.Add("CheckBtnClick", &CheckInView::CheckBtnClick)
      .Add("ClickAdsBtn", &CheckInView::ClickAdsBtn)
      .Add("Close", &CheckInView::Close);
});

void CheckInView::onStart() {
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("SignIn");
  bool canClaim = MyAchievementHelper::IsKeepLoginDay();
  keepCheckInDays = MyAchievementHelper::KeepLoginDays();
  for (size_t i = 0; i < checkInItems.size(); ++i) {
    CheckInItem* item = checkInItems[i].Get();
    if (!item) continue;
    item->checkInView = this;
    int index = static_cast<int>(i);
    item->SetClaimable(index == keepCheckInDays && canClaim);
    if (index == keepCheckInDays && canClaim) nowCanCheck = item;
    // With a streak of 2 and a claim open, entries 0 and 1 are ticked and entry 2 is claimable and
    // unticked. With no claim open, the entry at the streak index keeps the tick state it already
    // had.
    if (index != keepCheckInDays || canClaim) item->SetChecked(index < keepCheckInDays);
  }
  if (vipView) vipView->SetActive(false);
  auto showVip = [this](int bonus) {
    if (vipView) vipView->SetActive(true);
    if (vipNumText) vipNumText->text = "+" + std::to_string(bonus);
    addVipNum = bonus;
  };
  if (Constants::IsSubsWeek()) showVip(kWeeklyBonus);
  // The monthly bonus is applied second and overwrites the weekly one: with both subscriptions
  // addVipNum is 250, not 400.
  if (Constants::IsSubsMonth()) showVip(kMonthlyBonus);
  if (checkBtn) checkBtn->interactable = static_cast<bool>(nowCanCheck);
  if (Node* panel = GetNode()->Find("Panel")) {
    panel->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  readyCoro = StartRoutine(CheckAdsReady());
}

Routine CheckInView::CheckAdsReady() {
  if (adsBtn) adsBtn->interactable = false;
  if (!Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd))
    Services::Get<IAdsFacade>().FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      // A plain claim may have been made while this routine was waiting, so claimed_ is tested
      // before the button is unlocked.
      if (adsBtn) adsBtn->interactable = static_cast<bool>(nowCanCheck) && !claimed_;
      co_return;
    }
    co_await Wait(1.0f);
  }
}

void CheckInView::CheckBtnClick() {
  if (!nowCanCheck || claimed_) return;
  // Set before anything is paid, so a second click pays nothing. The item is called last because
  // it may close this view straight away.
  claimed_ = true;
  Constants::AddDiamondCount(addVipNum);
  if (checkBtn) checkBtn->interactable = false;
  if (adsBtn) adsBtn->interactable = false;
  nowCanCheck->CheckBtnClick(false);
}

void CheckInView::ClickAdsBtn() {
  if (!nowCanCheck || claimed_) return;
  // The video can outlast this view, so the callbacks hold a Ref and test it. claimed_ stays false
  // here, so a video closed early leaves the plain claim open.
  Ref<CheckInView> self(this);
  Services::Get<IAdsFacade>().ShowRewardVideo(
      [self] {
        if (self) self->ShowAdsSucc();
      },
      [self] {
        if (self) self->Close();
      });
}

void CheckInView::ShowAdsSucc() {
  // The plain claim may have gone through since the video was started, so the guard is tested
  // again.
  if (!nowCanCheck || claimed_) return;
  claimed_ = true;
  Constants::AddDiamondCount(addVipNum);  // the subscriber bonus is not doubled
  if (checkBtn) checkBtn->interactable = false;
  if (adsBtn) adsBtn->interactable = false;
  nowCanCheck->CheckBtnClick(true);
}

void CheckInView::Close() {
  if (Constants::IsSubsWeek()) Constants::SetTodayFreeRewardNum(Constants::SUBS_WEEK_FREE_REWARDS);
  if (Constants::IsSubsMonth())
    Constants::SetTodayFreeRewardNum(Constants::SUBS_MONTH_FREE_REWARDS);
  Node* canvas = SceneManager::Find("Canvas");
  if (auto* screen = canvas ? canvas->GetComponent<IMainCanvas>() : nullptr)
    screen->RefreshDiamond();
  Destroy(GetNode());
}

}  // namespace vel
