// The main screen's timed buffs: the boost and auto-tap timers, their stored seconds left, the
// bonus bar and what their videos pay.
#include <cstdio>

#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/SatelliteData.h"
#include "game/offers/AutoTapView.h"
#include "game/offers/OfferMath.h"
#include "game/offers/VideoPayout.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace vel {

// ---- buffs ----

std::string MainCanvasController::FormatBuffTime(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

int MainCanvasController::GetBoostLeftTime() { return Prefs().GetInt(BUFF_BOOST_LEFT_TIME, 0); }
void MainCanvasController::SetBoostLeftTime(int sec) { Prefs().SetInt(BUFF_BOOST_LEFT_TIME, sec); }
int MainCanvasController::GetAutoLeftTime() { return Prefs().GetInt(BUFF_AUTO_LEFT_TIME, 0); }
void MainCanvasController::SetAutoLeftTime(int sec) { Prefs().SetInt(BUFF_AUTO_LEFT_TIME, sec); }

int MainCanvasController::GetAutoTime() { return AutoTapView::GetAutoTime(); }

Text* MainCanvasController::BoostTimeText() const {
  Node* n = boostBtn ? boostBtn->GetNode()->Find("TimeText") : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

Text* MainCanvasController::HandTimeText() const {
  Node* n = clickTouchTrans ? clickTouchTrans->Find("TimeText") : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

void MainCanvasController::ShowBoostAds() {
  Ref<MainCanvasController> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->BoostAdsSucc();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void MainCanvasController::BoostAdsSucc() {
  int left = _boostLeftTime <= 0 ? kBoostSeconds : _boostLeftTime + kBoostExtendSeconds;
  boostTimerCoro.Stop();
  boostTimerCoro = StartRoutine(BoostTimer(left));
}

void MainCanvasController::ShowAutoTapAds() {
  Ref<MainCanvasController> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->StartAutoTap();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void MainCanvasController::StartAutoTap() {
  int d = GetAutoTime();
  int left = _autoLeftTime <= 0 ? d : _autoLeftTime + d;
  autoTapTimerCoro.Stop();
  autoTapTimerCoro = StartRoutine(AutoTapTimer(left));
}

void MainCanvasController::ShowBonusAds() {
  Ref<MainCanvasController> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self) self->BonusAdsSucc();
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

int MainCanvasController::OwnedSatellites() {
  return SatelliteData::OwnedCount(GameData::GetCurrentGalaxyIndex());
}

int MainCanvasController::BonusAmount() {
  // In 64 bits and whole numbers: 300 s of production, times (15 + n) / 5 during a boost.
  bool boosting = gameDataManager && gameDataManager->moneyBonusMulti > 1.0f;
  return OfferMath::BonusAmount(Production(), boosting, boosting ? OwnedSatellites() : 0);
}

void MainCanvasController::BonusAdsSucc() {
  ShowCoinEffect(BonusAmount());
  ResetBonusBarTime(kBonusAfterClaim);
}

void MainCanvasController::ResetBonusBarTime(int time) {
  Services::Get<IIdleAdPacing>().RestBonusBarTime(time);
  isShowBonusBar = false;
  SetBonusBarLit(false);
}

void MainCanvasController::SetBonusBarLit(bool lit) {
  if (!bonusBarBtn) return;
  if (Node* image = bonusBarBtn->Find("Image"))
    if (auto* anim = image->GetComponent<Animator>()) {
      if (lit)
        anim->SetTrigger("Attention");
      else
        anim->Stop();
    }
  SetShown(bonusBarBtn->Find("Shine"), lit);
}

void MainCanvasController::CheckBuffLeft() {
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

void MainCanvasController::SaveBuffLeft() {
  if (GetBoostLeftTime() > 0) SetBoostLeftTime(_boostLeftTime);
  if (GetAutoLeftTime() > 0) SetAutoLeftTime(_autoLeftTime);
}

Routine MainCanvasController::BoostTimer(int left) {
  Text* time = BoostTimeText();
  if (time) SetShown(time->GetNode(), true);
  _boostLeftTime = left;  // from the start, so leaving now keeps it
  SetBoostLeftTime(left);
  int owned = OwnedSatellites();
  float multi = 3.0f;
  for (int i = 0; i < owned; ++i) multi += 0.2f;
  if (gameDataManager) gameDataManager->moneyBonusMulti = multi;
  ChangeProductSpeedText(Production());
  if (time && time->GetNode()->ChildCount() > 0)
    if (auto* percent = time->GetNode()->Child(0)->GetComponent<Text>())
      percent->text = BoostPercentText(owned);
  if (boostBtn) boostBtn->interactable = true;
  for (;;) {
    if (left < 0) {
      if (gameDataManager) gameDataManager->moneyBonusMulti = 1.0f;
      ChangeProductSpeedText(Production());
      if (time) SetShown(time->GetNode(), false);
      if (boostBtn) boostBtn->interactable = true;
      co_return;
    }
    if (time) SetText(time, FormatBuffTime(left));
    co_await Wait(1.0f);
    --left;
    _boostLeftTime = left;
    SetBoostLeftTime(left);
  }
}

Routine MainCanvasController::AutoTapTimer(int left) {
  _autoLeftTime = left;  // from the start, so leaving now keeps it
  SetAutoLeftTime(left);
  if (autoTouchBar) autoTouchBar->interactable = false;
  SetShown(clickFireBtn.Get(), false);
  SetShown(clickTouchTrans.Get(), true);
  Text* time = HandTimeText();
  if (time) {
    SetText(time, FormatBuffTime(left));
    SetShown(time->GetNode(), true);
  }
  for (;;) {
    if (left <= 0) {
      if (autoTouchBar) autoTouchBar->interactable = true;
      SetShown(clickFireBtn.Get(), true);
      SetShown(clickTouchTrans.Get(), false);
      if (time) SetShown(time->GetNode(), false);
      co_return;
    }
    for (int i = 0; i < 4; ++i) {
      co_await Wait(0.25f);
      ClickTouchMoney(false);
    }
    --left;
    _autoLeftTime = left;
    SetAutoLeftTime(left);
    if (time) SetText(time, FormatBuffTime(left));
  }
}

Routine MainCanvasController::CheckBonusCoro() {
  for (;;) {
    co_await Wait(5.0f);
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
