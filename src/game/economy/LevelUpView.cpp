// The level-up pop-up: reward text, free or video claim, close.
#include "game/economy/LevelUpView.h"

#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/hud/MoneyText.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

VEL_REGISTER_COMPONENT(LevelUpView, [](auto& f) {
  f.Add("panelView", &LevelUpView::panelView);
  f.Add("titleText", &LevelUpView::titleText);
  f.Add("bonusNumText", &LevelUpView::bonusNumText);
  f.Add("adsBtn", &LevelUpView::adsBtn);
  f.Add("adsFreeNumText", &LevelUpView::adsFreeNumText);
});

VEL_REGISTER_ACTIONS(LevelUpView, [](auto& a) {
  a.Add("ClickCloseBtn", &LevelUpView::ClickCloseBtn).Add("ClickAdsBtn", &LevelUpView::ClickAdsBtn);
});

namespace {

// Only the first occurrence of the key is replaced, and a text without the key comes back
// unchanged, so a translation that lacks a placeholder still shows.
std::string Replace(std::string text, const char* key, const std::string& value) {
  size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, std::string_view(key).size(), value);
  return text;
}

// Null when the scene has no container or the container has no data manager; the pop-up then shows
// a reward of 0.
GameDataManager* Manager() {
  Node* container = SceneManager::Find("MainContainer");
  return container ? container->GetComponent<GameDataManager>() : nullptr;
}

}  // namespace

// Looked up on each click rather than kept. Without a main screen the click only closes the
// pop-up.
MainCanvasController* LevelUpView::Controller() const {
  Node* canvas = SceneManager::Find("Canvas");
  return canvas ? canvas->GetComponent<MainCanvasController>() : nullptr;
}

void LevelUpView::onStart() {
  // Must be set before the routine below starts, because CheckAdsReady reads it to choose between
  // a free claim and a video.
  isSubscribed = Constants::IsSubsWeek() || Constants::IsSubsMonth();
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  // The button is locked and the free count hidden before the routine starts, since the routine is
  // what opens them again.
  if (adsBtn) adsBtn->interactable = false;
  if (adsFreeNumText) adsFreeNumText->GetNode()->SetActive(false);
  Services::Get<IAdsFacade>().FillInterstitialAd();
  readyCoro = StartRoutine(CheckAdsReady());
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("LevelUp");
}

void LevelUpView::onActivate() {
  GameDataManager* m = Manager();
  // 180 seconds of production, multiplied in 64 bits: 20,000,000 a second gives 3,600,000,000,
  // which is held at 2147483647. ProductionTimes in the main screen has the same ceiling, and the
  // payout reads the production afresh when it is made.
  long long reward = m ? 180LL * m->GetAllAtomProduct() : 0;
  if (reward > 2147483647LL) reward = 2147483647LL;
  if (bonusNumText) bonusNumText->text = "+" + MoneyText(static_cast<int>(reward));
}

Routine LevelUpView::CheckAdsReady() {
  int freeCount = Constants::GetTodayFreeRewardNum();
  if (isSubscribed && freeCount > 0) {
    freeClaim = true;
    // A player with both subscriptions sees the weekly allowance, as the week is tested first.
    int allowance = Constants::IsSubsWeek() ? Constants::SUBS_WEEK_FREE_REWARDS
                                            : Constants::SUBS_MONTH_FREE_REWARDS;
    if (adsFreeNumText) {
      std::string text = MyLanguageHelper::GetLocalizedText("FreeClaims");
      text = Replace(Replace(text, "{0}", std::to_string(freeCount)), "{1}",
                     std::to_string(allowance));
      adsFreeNumText->text = text;
      adsFreeNumText->GetNode()->SetActive(true);
    }
    if (adsBtn) adsBtn->interactable = true;
    co_return;
  }
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  // The video is requested once, here; the loop below only asks, a second apart, whether it has
  // arrived, and ends the routine when it has.
  if (!ads.IsAdsReady(IAdsFacade::kRewardAd)) ads.FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      if (adsBtn) adsBtn->interactable = true;
      co_return;
    }
    co_await Wait(1.0f);
  }
}

void LevelUpView::Close() {
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

void LevelUpView::ClickCloseBtn() {
  // Fetched before Close, so nothing of this view is needed after its node is given up for
  // destruction.
  MainCanvasController* c = Controller();
  Close();
  if (c) c->ShowLevelUpDefaultAds();
}

void LevelUpView::ClickAdsBtn() {
  MainCanvasController* c = Controller();
  if (freeClaim) {
    // The count is read again at the click and lowered only from above zero, so 1 becomes 0 and 0
    // is left alone.
    int left = Constants::GetTodayFreeRewardNum();
    if (left > 0) Constants::SetTodayFreeRewardNum(left - 1);
    if (c) c->LevelUpAdsSucc();
  } else if (c) {
    // The pop-up closes without waiting for the video: the callbacks belong to the main screen,
    // which pays and raises the level itself.
    c->ShowLevelUpRewardAds();
  }
  Close();
}

}  // namespace vel
