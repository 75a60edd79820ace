// The main screen's pop-up openers: offers, shops, wheels, achievements, the daily entry and
// the welcome-back pop-up, and the scene changes of its buttons.
#include "game/economy/MainCanvasController.h"
#include "game/economy/OfflineMoneyUtil.h"
#include "game/economy/OfflineMoneyView.h"
#include "game/offers/VideoPayout.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/rewards/IPurchases.h"
#include "game/rewards/MyAchievementHelper.h"
#include "game/services/NetworkTools.h"
#include "game/services/NoNetworkView.h"
#include "game/settings/IHaptics.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// ---- pop-ups ----

Node* MainCanvasController::OpenView(const std::string& path) {
  // The view becomes a child of this canvas. Callers that have a fallback must test the result for
  // null.
  return Resources::InstantiateView(path, GetNode());
}

void MainCanvasController::OpenOfferView(const std::string& path) {
  // The offer opens whether or not there is a network, and a failed load does not keep the notice
  // from opening.
  OpenView(path);
  // A video offer without a network says so on top.
  if (NetworkTools::ShouldShowNoNetwork()) OpenView(NoNetworkView::kPath);
}

void MainCanvasController::ClickBonusBtn() { OpenOfferView("Views/Main/BonusAdsView"); }
void MainCanvasController::ClickBoostBtn() { OpenOfferView("Views/Main/BoostAdsView"); }
void MainCanvasController::ClickFireTouch() {
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  OpenOfferView("Views/Main/AutoTapView");
}
void MainCanvasController::ClickSatelliteBtn() { OpenView("Views/Main/UpSatelliteView"); }
void MainCanvasController::ClickConversionBtn() { OpenView("Views/Main/ConversionView"); }
void MainCanvasController::ClickOpenShopCanvas() { OpenView("Views/Main/ShopSmallView"); }
// The diamond "+" opens the diamond shop.
void MainCanvasController::ClickDiamondAddBtn() { OpenView("Views/Main/ShopCanvas"); }
void MainCanvasController::ClickGiftWheelBtn() { OpenView("Views/Main/WheelNormalView"); }

void MainCanvasController::ClickShowAchievementView() {
  // The view is kept after its first opening and only shown again. Should it have been destroyed
  // meanwhile, the Ref is empty and a new one is made below.
  if (achievementView) {
    achievementView->SetActive(true);
    // Views opened since then sit later among the canvas children, so this one moves to the end to
    // lie over them.
    achievementView->SetAsLastSibling();
    return;
  }
  if (Node* view = OpenView("Views/Main/AchievementView")) {
    view->name = "AchievementView";
    // Stored only when loading worked, so a failed attempt is tried again on the next click.
    achievementView = view;
  }
}

void MainCanvasController::ClickRemoveAds() { Services::Get<IPurchases>().BuyRemoveAds(); }

void MainCanvasController::ClickBlackholeBtn() { SceneManager::LoadScene("MyTrivia"); }

void MainCanvasController::ClickGalaxyMapBtn() { SceneManager::LoadScene("MyGalaxy"); }

void MainCanvasController::DailyEntry() {
  // Calendar and offline check must not both run from here: once the calendar opens, the method
  // returns and leaves the check to the claim.
  if (MyAchievementHelper::IsKeepLoginDay()) {
    if (OpenView("Views/Main/CheckInView")) return;  // its claim runs the offline check
    // Without the calendar the first visit of a day must still get its offline earnings.
    Log("MainCanvasController: no check-in calendar; the offline earnings are checked now");
  }
  CheckOfflineMoney();
}

void MainCanvasController::CheckOfflineMoney() {
  // The callback tests this Ref, so a result that comes after the screen has gone opens nothing.
  Ref<MainCanvasController> self(this);
  OfflineMoneyUtil::CheckOfflineMoneyEarning([self](int money, int minutes) {
    if (self) self->ShowMoneyDialog(money, minutes);
  });
}

void MainCanvasController::ShowMoneyDialog(int moneyCount, int minuteCount) {
  Node* view = OpenView("Views/Main/OfflineMoneyView");
  // The dialog is null both when the view fails to load and when it lacks its component; either
  // way the amount is paid below instead of being lost.
  if (auto* dialog = view ? view->GetComponent<OfflineMoneyView>() : nullptr) {
    // From here the dialog is responsible for the amount, so the method must return without
    // paying.
    dialog->RefreshMoneyText(moneyCount, minuteCount);
    return;
  }
  Log("MainCanvasController: no welcome-back view; the offline earnings are paid at once");
  // Goes straight to the wallet without the coin fly-in.
  AddAtom(moneyCount);
}

void MainCanvasController::ShowShopSmallAds() {
  Ref<MainCanvasController> self(this);
  // The success and failure callbacks are made as a pair and must both come from this one object.
  // A failed video pays nothing.
  auto pay = VideoPayout::Once(
      [self] {
        // With the screen alive the 20 diamonds fly in and the readout follows; otherwise they are
        // added to the stored count directly, so a watched video still pays.
        if (self)
          self->ShowShopSmallAdsSucc();
        else
          Constants::AddDiamondCount(kShopSmallDiamonds);
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void MainCanvasController::ShowHoleAds() {
  // Both callbacks are null, so the outcome of this video changes nothing on this screen.
  Services::Get<IAdsFacade>().ShowRewardVideo(nullptr, nullptr);
}

}  // namespace vel
