// The lucky wheel: free-spin clock, daily video spins, the spin and the prize page.
#include "game/wheels/WheelNormalView.h"

#include <algorithm>
#include <cctype>

#include "game/economy/IMainCanvas.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/startup/DateTools.h"
#include "game/wheels/GiftWheelView.h"
#include "game/wheels/WheelSmallView.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

// Draws the prize first and then turns the wheel to it. A spin comes from the free clock or from
// the day's video allowance; both paths end in StartLottery, which hands the drawn index to spin.
// onFrame advances it until Step reports a stop, then PrizeShow swaps in the prize page, where the
// prize is taken as it is or doubled for a video. paid_ keeps the payment single, and
// spin.startLottery blocks a second spin and closing while the wheel turns.
VEL_REGISTER_COMPONENT(WheelNormalView, [](auto& f) {
  using C = WheelNormalView;
  f.Add("prizeItemsData", &C::prizeItemsData);
  f.Add("sectorColors", &C::sectorColors);
  f.Add("wheelRotateSpeed", &C::wheelRotateSpeed);
  f.Add("upSpeedTime", &C::upSpeedTime);
  f.Add("minTime", &C::minTime);
  f.Add("slowDownSpeed", &C::slowDownSpeed);
  f.Add("panelView", &C::panelView);
  f.Add("wheel", &C::wheel);
  f.Add("sectorParent", &C::sectorParent);
  f.Add("sectorTemplate", &C::sectorTemplate);
  f.Add("lotteryBtn", &C::lotteryBtn);
  f.Add("adLotteryBtn", &C::adLotteryBtn);
  f.Add("getPrizeBtn", &C::getPrizeBtn);
  f.Add("takePrizeBtn", &C::takePrizeBtn);
  f.Add("closeBtn", &C::closeBtn);
  f.Add("giftNumberText", &C::giftNumberText);
  f.Add("prizeTimeText", &C::prizeTimeText);
  f.Add("showPrizeText", &C::showPrizeText);
  f.Add("showPrizeImg", &C::showPrizeImg);
  f.Add("lotteryViewTrn", &C::lotteryViewTrn);
  f.Add("showPrizeViewTrn", &C::showPrizeViewTrn);
});

VEL_REGISTER_ACTIONS(WheelNormalView, [](auto& a) {
  using C = WheelNormalView;
  a.Add("LotteryBtnClick", &C::LotteryBtnClick)
      .Add("AdsLotteryBtnClick", &C::AdsLotteryBtnClick)
      .Add("GetPrizesBtnClick", &C::GetPrizesBtnClick)
      .Add("ShowPrizeCloseBtnClick", &C::ShowPrizeCloseBtnClick)
      .Add("CloseBtnClick", &C::CloseBtnClick);
});

namespace {

// Relies on the text starting with a ten-character date; TodayVideoSpins reads the day from its
// characters 8 and 9.
std::string TodayLocalDate() { return DateTools::LocalNowText().substr(0, 10); }

// Only the first {0} is replaced; a text without one is returned unchanged.
std::string WithSpinsLeft(std::string text, const std::string& value) {
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void SetWheelButton(Button* b, bool on) {
  if (b) b->interactable = on;
}

// "wheel": the free-spin clocks and the day's video spins; "wheel lucky|lottery|gift" opens
// that wheel over the main screen (the gift wheel has no button of its own).
const bool kWheelCommand = GameCommands::Add(
    "wheel", "[lucky|lottery|gift]", [](const std::vector<std::string>& a) -> Json {
      // The command word itself is a[0], so size 1 means no argument. Reading TodayVideoSpins also
      // resets the count when a new day has begun.
      if (a.size() == 1)
        return Json{{"ok", true},
                    {"luckyFreeSeconds", WheelNormalView::GetFreePrizeSeconds()},
                    {"giftFreeSeconds", GiftWheelView::GetFreeGiftSeconds()},
                    {"videoSpinsToday", WheelNormalView::TodayVideoSpins()}};
      const char* path = nullptr;
      if (a.size() == 2 && a[1] == "lucky") path = WheelNormalView::kPath;
      if (a.size() == 2 && a[1] == "lottery") path = WheelSmallView::kPath;
      if (a.size() == 2 && a[1] == "gift") path = GiftWheelView::kPath;
      // An unknown word or extra arguments leave path null and end here.
      if (!path) return Json{{"ok", false}, {"error", "usage: wheel [lucky|lottery|gift]"}};
      Node* canvas = SceneManager::Find("Canvas");
      Node* view = canvas ? Resources::InstantiateView(path, canvas) : nullptr;
      if (!view) return Json{{"ok", false}, {"error", "wheel: no canvas to open it on"}};
      return Json{{"ok", true}, {"view", view->Path()}};
    });

}  // namespace

// ---- the free-spin clock and the day's video spins ----

int WheelNormalView::GetFreePrizeSeconds() {
  (void)kWheelCommand;
  // What is stored is the start of the last free spin; the wait of kFreeSpinSeconds is applied to
  // it here.
  return WheelSectors::FreeSecondsLeft(Prefs().GetString(PRIZE_NEXT_FREE_TIMER), kFreeSpinSeconds);
}

void WheelNormalView::SaveCurrentPrizeTime() {
  Prefs().SetString(PRIZE_NEXT_FREE_TIMER, DateTools::LocalNowText());
}

// Reading the count also rolls the day over: on another day it is set to 0 and the marker becomes
// today, so callers must expect a write to the preferences.
int WheelNormalView::TodayVideoSpins() {
  PrefStore& prefs = Prefs();
  std::string stored = prefs.GetString(SHOWAD_LASTTIME);
  std::string today = TodayLocalDate();
  if (stored != today) {
    // The whole date is compared: the same day number a month later is another day. A day of
    // the month alone is the older form of the marker; it still counts for today, once.
    bool oldForm = !stored.empty() && stored.size() <= 2 &&
                   std::all_of(stored.begin(), stored.end(),
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // Compared as numbers, so an old marker 7 matches the day text 07. The digit check and the
    // two-character limit come first so that stoi cannot throw on the stored text.
    bool sameDay = oldForm && std::stoi(stored) == std::stoi(today.substr(8, 2));
    if (!sameDay) prefs.SetInt(GIFT_NUMBER, 0);
    prefs.SetString(SHOWAD_LASTTIME, today);
  }
  return std::clamp(prefs.GetInt(GIFT_NUMBER), 0, kGiftNumberCap);
}

// ---- opening ----

void WheelNormalView::onStart() {
  // Stops earlier countdowns, which would otherwise run beside the ones started below.
  StopAllRoutines();
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  if (lotteryViewTrn) lotteryViewTrn->SetActive(true);
  if (showPrizeViewTrn) showPrizeViewTrn->SetActive(false);
  spin = WheelSpin::Tuned(wheelRotateSpeed, upSpeedTime, minTime, slowDownSpeed);
  if (wheel) wheel->SetLocalRotation(Quaternion::Identity());
  BuildSectors();

  // Off before the countdown starts: FreeCountdown turns it on when the free spin is due, and the
  // reverse order would undo that.
  SetWheelButton(lotteryBtn.Get(), false);
  SetWheelButton(getPrizeBtn.Get(), true);
  freeCoro = StartRoutine(FreeCountdown());
  RefreshGiftNumber();
  bool videoSpinsLeft = TodayVideoSpins() < giftNumber;
  // With the video button shown, the free button sits at x = -200; alone it moves to 0.
  if (lotteryBtn)
    if (auto* rt = lotteryBtn->GetComponent<RectTransform>())
      rt->SetAnchoredPosition({videoSpinsLeft ? -200.0f : 0.0f, rt->AnchoredPosition().y});
  if (adLotteryBtn) adLotteryBtn->GetNode()->SetActive(videoSpinsLeft);
  if (videoSpinsLeft) adsCoro = StartRoutine(WheelSectors::CheckAdsEnable(adLotteryBtn));
}

void WheelNormalView::BuildSectors() {
  // Only diamonds are paid here; a sector of another kind would show a prize never paid.
  std::erase_if(prizeItemsData, [](const PrizeItem& p) {
    if (p.prizeType == PrizeType::Diamond) return false;
    Log("WheelNormalView: the lucky wheel pays only diamonds; a sector of another prize type "
        "is left out of its table");
    return true;
  });
  // Counted after the filter, so angle, sectors and odds describe the same list and an index means
  // the same prize in each.
  int count = static_cast<int>(prizeItemsData.size());
  itemAngle = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
  prizeItems = WheelSectors::Build(sectorParent.Get(), sectorTemplate.Get(), count, sectorColors);
  prizeProbability.clear();
  for (int i = 0; i < count; ++i) {
    const PrizeItem& p = prizeItemsData[static_cast<size_t>(i)];
    // Table percentages become fractions: 25 is stored as 0.25.
    prizeProbability.push_back(p.probability / 100.0f);
    // Should Build return fewer sectors than prizes, the odds list is still complete, because it
    // is filled before this test.
    if (i >= static_cast<int>(prizeItems.size())) continue;
    Node* sector = prizeItems[static_cast<size_t>(i)].Get();
    sector->name = "Diamond:" + std::to_string(p.prizeNum);
    if (Node* n = sector->Find("PrizeName"))
      if (auto* t = n->GetComponent<Text>()) t->text = "+" + std::to_string(p.prizeNum);
    WheelSectors::ShowPicture(sector->Find("PrizeImg"), p.prizeType);
  }
}

void WheelNormalView::RefreshGiftNumber() {
  if (!giftNumberText) return;
  // With a giftNumber of 5 and 2 used this gives 3; the lower bound of 0 covers a count above
  // giftNumber.
  int left = std::max(giftNumber - std::clamp(Prefs().GetInt(GIFT_NUMBER), 0, kGiftNumberCap), 0);
  giftNumberText->text =
      WithSpinsLeft(MyLanguageHelper::GetLocalizedText("WheelSpinsLeft"), std::to_string(left));
}

Routine WheelNormalView::FreeCountdown() {
  int left = GetFreePrizeSeconds();
  for (;;) {
    if (prizeTimeText) prizeTimeText->text = WheelSectors::CountdownText(left, false);
    if (left <= 0) {
      isFreeStart = true;
      // When the wait ends during a video spin, isFreeStart is set but the button stays off.
      SetWheelButton(lotteryBtn.Get(), !spin.startLottery);
      co_return;
    }
    co_await Wait(1.0f);
    --left;
  }
}

// ---- spins ----

void WheelNormalView::LotteryBtnClick() {
  if (!isFreeStart || spin.startLottery || prizeItemsData.empty()) return;
  // Saved before the countdown restarts, because FreeCountdown computes its wait from this time.
  SaveCurrentPrizeTime();
  isFreeStart = false;
  // The next free spin counts down from now.
  freeCoro.Stop();
  freeCoro = StartRoutine(FreeCountdown());
  StartLottery();
}

void WheelNormalView::AdsLotteryBtnClick() {
  if (spin.startLottery || prizeItemsData.empty()) return;
  // Taken through TodayVideoSpins so that the first click after midnight counts from 0.
  int used = TodayVideoSpins();
  if (used >= giftNumber) return;
  // Counted before the video: a video that never shows still uses the day's spin.
  Prefs().SetInt(GIFT_NUMBER, std::min(used + 1, kGiftNumberCap));
  Prefs().SetString(SHOWAD_LASTTIME, TodayLocalDate());
  RefreshGiftNumber();
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  if (!ads.IsAdsReady(IAdsFacade::kRewardAd)) return;
  Ref<WheelNormalView> self(this);
  ads.ShowRewardVideo(
      [self] {
        // The video may finish after the view has closed or a free spin has begun; in both cases
        // no further spin starts.
        if (!self || self->spin.startLottery || self->paid_) return;
        SetWheelButton(self->adLotteryBtn.Get(), false);
        self->StartLottery();
      },
      nullptr);
}

// Callers must rule out an empty table, since the drawn id is used as an index. The buttons go off
// here, and closing comes back in onFrame once the wheel stops.
void WheelNormalView::StartLottery() {
  int count = static_cast<int>(prizeItemsData.size());
  int id = WheelSpin::GetPrizeId(prizeProbability);
  spin.Start(id, count);
  SetWheelButton(lotteryBtn.Get(), false);
  SetWheelButton(adLotteryBtn.Get(), false);
  SetWheelButton(closeBtn.Get(), false);
  const PrizeItem& p = prizeItemsData[static_cast<size_t>(id)];
  Log("WheelNormalView: Diamond:" + std::to_string(p.prizeNum));
}

void WheelNormalView::onFrame() {
  if (!spin.startLottery) return;
  bool stopped = spin.Step(Time::DeltaTime());
  // Applied before the stop test so that the final angle is shown too.
  if (wheel) wheel->SetLocalRotation(Quaternion::Euler(0, 0, spin.angle));
  if (!stopped) return;
  SetWheelButton(closeBtn.Get(), true);
  PrizeShow();
}

// ---- the prize page ----

void WheelNormalView::PrizeShow() {
  const PrizeItem& p = prizeItemsData[static_cast<size_t>(spin.nowPrizeId)];
  if (showPrizeText) showPrizeText->text = WheelSectors::PrizeText(p.prizeType, p.prizeNum);
  WheelSectors::ShowPicture(showPrizeImg.Get(), p.prizeType);
  if (lotteryViewTrn) lotteryViewTrn->SetActive(false);
  if (showPrizeViewTrn) showPrizeViewTrn->SetActive(true);
  prizeAdsCoro = StartRoutine(WheelSectors::CheckAdsEnable(getPrizeBtn));
}

void WheelNormalView::ShowPrizeCloseBtnClick() {
  // Needs an open prize page that is not yet paid, because nowPrizeId stands for a won prize only
  // after a stop.
  if (paid_ || !showPrizeViewTrn || !showPrizeViewTrn->ActiveSelf()) return;
  SetWheelButton(getPrizeBtn.Get(), false);
  AddDiamonds(prizeItemsData[static_cast<size_t>(spin.nowPrizeId)].prizeNum);
  Close();
}

// A prize of 50 pays 100 here, but only from the video's callback; closing the page before that
// pays 50.
void WheelNormalView::GetPrizesBtnClick() {
  if (paid_ || !showPrizeViewTrn || !showPrizeViewTrn->ActiveSelf()) return;
  SetWheelButton(getPrizeBtn.Get(), false);
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  if (!ads.IsAdsReady(IAdsFacade::kRewardAd)) return;
  Ref<WheelNormalView> self(this);
  ads.ShowRewardVideo(
      [self] {
        // The plain prize may have been taken while the video was pending; this test keeps it from
        // being paid twice.
        if (!self || self->paid_) return;
        self->AddDiamonds(
            2 * self->prizeItemsData[static_cast<size_t>(self->spin.nowPrizeId)].prizeNum);
        self->Close();
      },
      nullptr);
}

void WheelNormalView::AddDiamonds(int amount) {
  // Set first, so a later click or video callback finds the prize already paid.
  paid_ = true;
  // Paid at once; the fly-in only shows it.
  Constants::AddDiamondCount(amount);
  // The fly-in hangs on the parent and its callback captures no view, because both callers close
  // this one straight afterwards.
  Node* parent = GetNode()->Parent();
  WheelSectors::FlyIn(parent, ICollectEffect::kDiamonds, [] {
    IMainCanvas& canvas = Services::Get<IMainCanvas>();
    canvas.UpdateDiamondText();
    canvas.SetWheelRedpoint(GetFreePrizeSeconds() <= 0);
  });
}

void WheelNormalView::CloseBtnClick() {
  // The spin is spent when it starts: closing mid-spin would lose its prize.
  if (spin.startLottery) return;
  // A prize shown and not taken is paid as it stands.
  if (!paid_ && showPrizeViewTrn && showPrizeViewTrn->ActiveSelf()) {
    ShowPrizeCloseBtnClick();
    return;
  }
  Close();
}

void WheelNormalView::Close() {
  Services::Get<IMainCanvas>().SetWheelRedpoint(GetFreePrizeSeconds() <= 0);
  // Hidden first, so the view leaves the screen whenever Destroy takes effect.
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
