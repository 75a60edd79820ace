// The welcome-back pop-up: amount, time away, plain or video collect.
#include "game/economy/OfflineMoneyView.h"

#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/OfflineMoneyUtil.h"
#include "game/effects/ICollectEffect.h"
#include "game/hud/MoneyText.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

// Shows the offline earnings and pays them out through one of two buttons. RefreshMoneyText
// supplies the amount that both collect paths use, so it has to run before a click. Meanwhile
// CheckAdsReady polls for a rewarded video and unlocks its button. The close button and both video
// outcomes end in Pay, whose paid_ flag lets only the first of them through; the winner then
// destroys the pop-up.
VEL_REGISTER_COMPONENT(OfflineMoneyView, [](auto& f) {
  using V = OfflineMoneyView;
  f.Add("titleText", &V::titleText);
  f.Add("moneyText", &V::moneyText);
  f.Add("tipText", &V::tipText);
  f.Add("awayMinuteText", &V::awayMinuteText);
  f.Add("getAdsBtn", &V::getAdsBtn);
  f.Add("closeBtn", &V::closeBtn);
  f.Add("adsBtnAnimator", &V::adsBtnAnimator);
});

VEL_REGISTER_ACTIONS(OfflineMoneyView, [](auto& a) {
  a.Add("ClickClose", &OfflineMoneyView::ClickClose)
      .Add("ClickGetBtn", &OfflineMoneyView::ClickGetBtn);
});

void OfflineMoneyView::onStart() {
  if (closeBtn) closeBtn->interactable = true;
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("Welcome_Back");
  if (tipText) tipText->text = MyLanguageHelper::GetLocalizedText("Tip_8");
  if (Node* panel = GetNode()->Find("Panel")) {
    // The panel starts at a quarter of its size and springs to full size in 0.3 seconds.
    panel->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  readyCoro = StartRoutine(CheckAdsReady());
}

void OfflineMoneyView::RefreshMoneyText(int count, int minuteCount) {
  // Kept as a number because the collect paths pay from this field, not from the displayed text.
  moneyCount = count;
  if (moneyText) moneyText->text = "+" + MoneyText(count);
  if (awayMinuteText) awayMinuteText->text = OfflineMoneyUtil::AwayText(minuteCount);
}

Routine OfflineMoneyView::CheckAdsReady() {
  isAdsAvailable = false;
  if (getAdsBtn) getAdsBtn->interactable = false;
  // Asked for once, before the loop; the loop itself only checks whether the video has arrived.
  if (!Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd))
    Services::Get<IAdsFacade>().FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      isAdsAvailable = true;
      if (getAdsBtn) getAdsBtn->interactable = true;
      if (adsBtnAnimator) adsBtnAnimator->SetTrigger("Attention");
      // Ends the routine at the first success, so the attention animation is triggered once.
      co_return;
    }
    co_await Wait(1.0f);
  }
}

bool OfflineMoneyView::Pay(int atoms, int diamonds) {
  if (paid_) return false;
  // Set before anything is handed out, so a later click or video callback finds the payment
  // already made.
  paid_ = true;
  if (closeBtn) closeBtn->interactable = false;
  if (getAdsBtn) getAdsBtn->interactable = false;
  Node* container = SceneManager::Find("MainContainer");
  if (auto* manager = container ? container->GetComponent<GameDataManager>() : nullptr)
    manager->AddAtom(atoms);
  ShowEffect(ICollectEffect::kCoins);
  if (diamonds > 0) {
    // The main screen takes the diamonds when it is present; otherwise they go straight to the
    // stored count.
    Node* canvas = SceneManager::Find("Canvas");
    if (auto* screen = canvas ? canvas->GetComponent<MainCanvasController>() : nullptr)
      screen->AddDiamond(diamonds);
    else
      Constants::AddDiamondCount(diamonds);
    ShowEffect(ICollectEffect::kDiamonds);
  }
  return true;
}

// The effect hangs under the pop-up's parent, not the pop-up, because the callers destroy the
// pop-up right after paying.
void OfflineMoneyView::ShowEffect(int type) {
  // Paid already: the effect only shows the icons flying.
  if (Node* view =
          Resources::InstantiateView(MainCanvasController::kCollectEffectView, GetNode()->Parent()))
    Services::On<ICollectEffect>(view).StartCollectEffect(type, nullptr);
}

void OfflineMoneyView::ClickClose() {
  if (!Pay(moneyCount, 0)) return;
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  Destroy(GetNode());
}

void OfflineMoneyView::ClickGetBtn() {
  // Starting a video does not set paid_, so the close button can still collect meanwhile; the
  // video's callback then gets false from Pay and does nothing more.
  if (isAdsAvailable && !paid_) {
    // The callbacks may come after the pop-up is gone, so they hold a Ref and test it instead of
    // capturing this.
    Ref<OfflineMoneyView> self(this);
    Services::Get<IAdsFacade>().ShowRewardVideo(
        [self] {
          if (self) self->AdsBackMoneySucc();
        },
        [self] {
          if (self) self->AdsBackMoneyFail();
        });
  }
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
}

void OfflineMoneyView::AdsBackMoneySucc() {
  // Multiplied in 64 bits, because 3 times 800,000,000 is 2,400,000,000, beyond a 32-bit int; the
  // payment is then held at 2,147,483,647.
  long long triple = 3LL * moneyCount;
  if (Pay(triple > 2147483647LL ? 2147483647 : static_cast<int>(triple), kVideoDiamonds))
    Destroy(GetNode());
}

void OfflineMoneyView::AdsBackMoneyFail() {
  if (Pay(moneyCount, 0)) Destroy(GetNode());
}

}  // namespace vel
