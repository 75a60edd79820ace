// The boost, auto-tap and bonus-bar timers both playing screens share.
#include "game/offers/BuffTimers.h"

#include <cstdio>

#include "game/offers/AutoTapView.h"
#include "game/offers/VideoPayout.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {

// Runs the boost and auto-tap countdowns as routines and pays out what the offers' videos earn. A
// video's success callback reaches the matching payout method, which for the two timed buffs stops
// the old routine and starts one with the new total. Each routine mirrors its seconds left in a
// field and in the preferences, from which CheckBuffLeft restarts it. The bonus bar has its own
// polling loop, sharing isShowBonusBar with ResetBonusBarTime.
int BuffTimers::GetBoostLeftTime() { return Prefs().GetInt(BUFF_BOOST_LEFT_TIME, 0); }
void BuffTimers::SetBoostLeftTime(int sec) { Prefs().SetInt(BUFF_BOOST_LEFT_TIME, sec); }
int BuffTimers::GetAutoLeftTime() { return Prefs().GetInt(BUFF_AUTO_LEFT_TIME, 0); }
void BuffTimers::SetAutoLeftTime(int sec) { Prefs().SetInt(BUFF_AUTO_LEFT_TIME, sec); }

int BuffTimers::GetAutoTime() { return AutoTapView::GetAutoTime(); }

// Minutes are not rolled into hours, so 4500 gives 75:00; a negative count, such as an expired
// boost's -1, gives 00:00.
std::string BuffTimers::FormatBuffTime(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void BuffTimers::ShowBuffNode(Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void BuffTimers::SetBuffText(Text* text, const std::string& value) {
  // Only a changed text is laid out again.
  if (text && text->text != value) text->text = value;
}

Text* BuffTimers::BoostTimeText() const {
  Node* n = boostBtn ? boostBtn->GetNode()->Find("TimeText") : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

Text* BuffTimers::HandTimeText() const {
  Node* n = clickTouchTrans ? clickTouchTrans->Find("TimeText") : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

void BuffTimers::ShowBoostAds() {
  // The video may end after the screen is gone, so the callback tests this reference and then pays
  // nothing.
  Ref<BuffTimers> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->BoostAdsSucc();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void BuffTimers::BoostAdsSucc() {
  // With 100 s left the new total is 460; an idle or expired boost starts at 300.
  int left = _boostLeftTime <= 0 ? kBoostSeconds : _boostLeftTime + kBoostExtendSeconds;
  // Without the stop, two routines would count down into the same stored value.
  boostTimerCoro.Stop();
  boostTimerCoro = StartRoutine(BoostTimer(left));
}

void BuffTimers::ShowAutoTapAds() {
  Ref<BuffTimers> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->StartAutoTap();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void BuffTimers::StartAutoTap() {
  int d = GetAutoTime();
  // A bought duration of 90 on top of 40 s left gives 130.
  int left = _autoLeftTime <= 0 ? d : _autoLeftTime + d;
  autoTapTimerCoro.Stop();
  autoTapTimerCoro = StartRoutine(AutoTapTimer(left));
}

void BuffTimers::ShowBonusAds() {
  Ref<BuffTimers> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->BonusAdsSucc();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void BuffTimers::BonusAdsSucc() {
  ShowCoinEffect(BonusAmount());
  ResetBonusBarTime(kBonusAfterClaim);
}

void BuffTimers::ResetBonusBarTime(int time) {
  Services::Get<IIdleAdPacing>().RestBonusBarTime(time);
  // Clearing the flag lets CheckBonusCoro light the bar again when the bonus is next due.
  isShowBonusBar = false;
  SetBonusBarLit(false);
}

void BuffTimers::SetBonusBarLit(bool lit) {
  if (!bonusBarBtn) return;
  if (Node* image = bonusBarBtn->Find("Image"))
    if (auto* anim = image->GetComponent<Animator>()) {
      if (lit)
        anim->SetTrigger("Attention");
      else
        anim->Stop();
    }
  ShowBuffNode(bonusBarBtn->Find("Shine"), lit);
}

void BuffTimers::CheckBuffLeft() {
  int boost = GetBoostLeftTime();
  if (boost > 0) {
    boostTimerCoro.Stop();
    boostTimerCoro = StartRoutine(BoostTimer(boost));
  }
  int autoLeft = GetAutoLeftTime();
  if (autoLeft > 0) {
    autoTapTimerCoro.Stop();
    autoTapTimerCoro = StartRoutine(AutoTapTimer(autoLeft));
  }
}

// Writes only where the store still shows time, so an expired boost keeps its -1. CheckBuffLeft
// must have restarted the timers before, or a field still at 0 would overwrite the seconds saved
// earlier.
void BuffTimers::SaveBuffLeft() {
  if (GetBoostLeftTime() > 0) SetBoostLeftTime(_boostLeftTime);
  if (GetAutoLeftTime() > 0) SetAutoLeftTime(_autoLeftTime);
}

Routine BuffTimers::BoostTimer(int left) {
  Text* time = BoostTimeText();
  if (time) ShowBuffNode(time->GetNode(), true);
  _boostLeftTime = left;  // from the start, so leaving now keeps it
  SetBoostLeftTime(left);
  ApplyBoostMultiplier(BoostMultiplier());
  std::string percentLabel = BoostPercentLabel();
  if (time && !percentLabel.empty() && time->GetNode()->ChildCount() > 0)
    if (auto* percent = time->GetNode()->Child(0)->GetComponent<Text>())
      percent->text = percentLabel;
  if (boostBtn) boostBtn->interactable = true;
  for (;;) {
    // Zero is still counted: 00:00 stands for one second, then -1 is stored and the multiplier
    // returns to 1.
    if (left < 0) {
      ApplyBoostMultiplier(1.0f);
      if (time) ShowBuffNode(time->GetNode(), false);
      if (boostBtn) boostBtn->interactable = true;
      co_return;
    }
    if (time) SetBuffText(time, FormatBuffTime(left));
    co_await Wait(1.0f);
    --left;
    _boostLeftTime = left;
    SetBoostLeftTime(left);
  }
}

Routine BuffTimers::AutoTapTimer(int left) {
  _autoLeftTime = left;  // from the start, so leaving now keeps it
  SetAutoLeftTime(left);
  if (autoTouchBar) autoTouchBar->interactable = false;
  ShowBuffNode(clickFireBtn.Get(), false);
  ShowBuffNode(clickTouchTrans.Get(), true);
  Text* time = HandTimeText();
  if (time) {
    SetBuffText(time, FormatBuffTime(left));
    ShowBuffNode(time->GetNode(), true);
  }
  for (;;) {
    if (left <= 0) {
      if (autoTouchBar) autoTouchBar->interactable = true;
      ShowBuffNode(clickFireBtn.Get(), true);
      ShowBuffNode(clickTouchTrans.Get(), false);
      if (time) ShowBuffNode(time->GetNode(), false);
      co_return;
    }
    // Four waits of 0.25 s make one second, so a 90 s run taps 360 times. The count is lowered
    // after the fourth tap, so leaving mid-second keeps that second.
    for (int i = 0; i < 4; ++i) {
      co_await Wait(0.25f);
      AutoTap();
    }
    --left;
    _autoLeftTime = left;
    SetAutoLeftTime(left);
    if (time) SetBuffText(time, FormatBuffTime(left));
  }
}

Routine BuffTimers::CheckBonusCoro() {
  for (;;) {
    co_await Wait(5.0f);
    // The flag stays set after the light goes out, so one due bonus lights the bar once until
    // ResetBonusBarTime clears it.
    if (!isShowBonusBar && Services::Get<IIdleAdPacing>().ShouldShowBonusBar()) {
      isShowBonusBar = true;
      SetBonusBarLit(true);
    }
    if (isShowBonusBar) {
      co_await Wait(5.0f);
      SetBonusBarLit(false);
      // The bar stays available; the next check does not light it again.
    }
  }
}

}  // namespace vel
