// Purchases end to end in the real main scene, through the desktop store's script: a pack pays
// its table amount once per transaction whatever the store delivers, the shop's callbacks only
// show the grant, subscriptions pay their bonus in the grant, restore sets flags only, and
// receipts that are forged, unsigned or for products we do not sell are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/EconomyTestSupport.h"
#include "game/progress/Constants.h"
#include "game/shop/DesktopStore.h"
#include "game/shop/IStore.h"
#include "game/shop/MyIapManager.h"
#include "game/shop/PurchaseLedger.h"
#include "game/shop/ShopCanvasController.h"
#include "platform/localization.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/tools.h"
#include "platform/ui.h"

namespace vel::test {
namespace {

// Each test buys through the shop or directly through the manager, runs frames so that the store
// can deliver, and then compares the diamond balance, the flags and the log. The store's outcome
// is scripted and stays in force until it is changed, so a test sets it before the purchase it is
// meant for. What was paid is kept in the preferences by PurchaseLedger, and that record outlives
// the manager. Restart relies on this: it replaces the manager while the store and the preferences
// stay as they were.
class PurchaseTest : public MyGameTest {
 protected:
  // Set in the constructor because SetUp loads the scene, and by then the choice must be made.
  PurchaseTest() { realScreen = true; }

  // The balance is zeroed before the load, so the totals in the tests are sums of what was paid.
  // The outcome is set to complete, and tests that need another one change it themselves.
  void SetUp() override {
    Constants::SetDiamondCount(0);
    Load();
    Store().ApplyOutcome("complete");
  }
  // A cast to a reference throws when the registered store is of another type, so a wrong setup
  // stops the test here.
  DesktopStore& Store() { return dynamic_cast<DesktopStore&>(Services::Get<IStore>()); }
  MyIapManager& Iap() { return *MyIapManager::Instance(); }
  // Each call makes a new shop, so a pointer from an earlier call must not be used once that shop
  // is closed. Returns null when the view cannot be made.
  ShopCanvasController* OpenShop() {
    Node* n = Resources::InstantiateView(ShopCanvasController::kPath);
    engine.RunFrames(1);
    return n ? n->GetComponent<ShopCanvasController>() : nullptr;
  }
  // The process ends and starts again: the manager goes, a new one connects to the store.
  void Restart() {
    // The frame after Destroy lets the old manager go before Instance is asked for; otherwise the
    // old one could still answer. The two frames at the end give the store time to deliver what is
    // open.
    Destroy(Iap().GetNode());
    engine.RunFrames(1);
    ASSERT_NE(MyIapManager::Instance(), nullptr);
    engine.RunFrames(2);
  }
  int Diamonds() { return Constants::GetDiamondCount(); }
  // Counts the lines the shop's callback writes. The log is not cleared in between, so the result
  // is the total since the test began.
  int Callbacks() {
    int n = 0;
    for (const std::string& line : log.Lines())
      if (line.starts_with("DiamondBought Callback:")) ++n;
    return n;
  }
};

TEST_F(PurchaseTest, APackPaysOnceAndTheShopShowsTheBalanceAfterAMoment) {
  ShopCanvasController* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  shop->ClickBuyDiamonds(500);
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 500);
  EXPECT_EQ(Callbacks(), 1);
  EXPECT_TRUE(log.Contains("DiamondBought Callback: 500"));
  EXPECT_EQ(shop->diamondNumText->text, "0") << "the balance changes 0.8 s after, not at once";
  // Two frames and 0.7 s stay short of the 0.8 s delay, and the next 0.2 s goes past it.
  engine.Advance(0.7);
  EXPECT_EQ(shop->diamondNumText->text, "0");
  engine.Advance(0.2);
  EXPECT_EQ(shop->diamondNumText->text, "500");
  EXPECT_TRUE(Store().State()["purchases"].empty()) << "the consumed pack is acknowledged";
}

TEST_F(PurchaseTest, CancelAndFailurePayNothingAndRunNoCallback) {
  for (const char* outcome : {"cancel", "fail"}) {
    ShopCanvasController* shop = OpenShop();
    // Set on each round, since the outcome of the round before would still be in force.
    Store().ApplyOutcome(outcome);
    shop->ClickBuyDiamonds(1800);
    shop->ClickSubsWeekBtn();
    engine.Advance(1.0);
    EXPECT_EQ(Diamonds(), 0) << outcome;
    EXPECT_FALSE(Constants::IsSubsWeek()) << outcome;
    EXPECT_EQ(Callbacks(), 0) << outcome;
    EXPECT_TRUE(shop->buySubsWeekBtn->ActiveSelf()) << outcome;
    shop->ClickClose();
  }
  // Checked after the loop because the log holds both rounds: the cancel line from the first and
  // the failure line from the second.
  EXPECT_TRUE(log.Contains("iap.1800diamonds was cancelled"));
  EXPECT_TRUE(log.Contains("iap.1800diamonds failed (store error 6)"));
}

TEST_F(PurchaseTest, APurchasePendingAtTheEndIsPaidAtTheNextStartWithoutTheOldCallback) {
  ShopCanvasController* shop = OpenShop();
  Store().ApplyOutcome("pending");
  shop->ClickBuyDiamonds(3000);
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 0) << "nothing before the payment settles";
  shop->ClickClose();
  // Changed before the restart, so that the open purchase can settle when the new manager
  // connects.
  Store().ApplyOutcome("complete");
  Restart();
  EXPECT_EQ(Diamonds(), 3000);
  EXPECT_EQ(Callbacks(), 0) << "the closed shop's callback does not run";
  // A second restart would pay another 3000 if the first one had left the purchase open and
  // unrecorded.
  Restart();
  EXPECT_EQ(Diamonds(), 3000) << "paid once";
}

TEST_F(PurchaseTest, ATransactionDeliveredThreeTimesPaysOnce) {
  // One purchase is handed over three times under the same transaction, so paying for each
  // delivery would give 1500.
  Store().script.deliveries = 3;
  ShopCanvasController* shop = OpenShop();
  shop->ClickBuyDiamonds(500);
  engine.RunFrames(3);
  EXPECT_EQ(Diamonds(), 500);
  EXPECT_EQ(Callbacks(), 1);
}

TEST_F(PurchaseTest, AGrantCutShortBeforeItsRecordIsSettledOnceAtTheNextStart) {
  // The kill came after the journal: once before the diamonds were added, once after.
  struct Case {
    const char* what;
    int balanceAtKill;
  } cases[] = {{"before the diamonds", 100}, {"after the diamonds", 600}};
  for (const Case& c : cases) {
    // Both rounds use the same transaction. Without this, the record from the first round would
    // make the second look already paid.
    Prefs().DeleteKey(PurchaseLedger::PREF_IAP_DONE_TRANSACTIONS);
    Constants::SetDiamondCount(c.balanceAtKill);
    Prefs().SetString(
        PurchaseLedger::PREF_IAP_GRANT_JOURNAL,
        R"({"transactionId":"DESKTOP.7","productId":"iap.500diamonds","diamondsBefore":100})");
    // The journal says 100 diamonds before a pack of 500, so both cases must end at 600. A balance
    // of 100 still needs the 500, while 600 already has them; adding them blindly would give 1100.
    PurchaseLedger::Recover();
    EXPECT_EQ(Diamonds(), 600) << c.what;
    EXPECT_TRUE(PurchaseLedger::IsGranted("DESKTOP.7")) << c.what;
    // A journal left behind would be settled again at the next start.
    EXPECT_FALSE(Prefs().HasKey(PurchaseLedger::PREF_IAP_GRANT_JOURNAL)) << c.what;
    // The store delivers it again, as it was never acknowledged.
    EXPECT_EQ(PurchaseLedger::Grant("DESKTOP.7", *IapProducts::Find("iap.500diamonds")),
              PurchaseLedger::Result::AlreadyGranted);
    EXPECT_EQ(Diamonds(), 600) << c.what;
  }
}

TEST_F(PurchaseTest, AnAcknowledgementLostToAKillPaysOnceWhenTheStoreDeliversAgain) {
  Iap().BuyProductID(IapProducts::ID_diamond_500);
  engine.RunFrames(2);
  ASSERT_EQ(Diamonds(), 500);
  // The store never heard of the acknowledgement: mark its purchase as open again.
  Prefs().SetString(DesktopStore::kLedgerKey,
                    R"({"purchases":[{"id":"DESKTOP.1","product":"iap.500diamonds",)"
                    R"("pending":false,"acknowledged":false}]})");
  // The entry written back has the id of the purchase just paid, and that is how the ledger can
  // recognise it. Under a new id it would count as another purchase and bring the balance to 1000.
  Restart();
  EXPECT_EQ(Diamonds(), 500);
  EXPECT_TRUE(Store().State()["purchases"].empty()) << "acknowledged this time";
}

TEST_F(PurchaseTest, ReceiptsAreCheckedAndAmountsComeFromOurTable) {
  // The second argument is the amount the receipt claims, and the third, when true, makes the
  // signature fail. The product is worth 1800 in the table, so that is what must be paid.
  Store().Inject("iap.1800diamonds", 10000, false);
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 1800) << "the receipt's claim of 10,000 is not what pays";
  Store().Inject("iap.99999diamonds", 0, false);
  Store().Inject("iap.500diamonds", 0, true);
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 1800);
  EXPECT_TRUE(log.Contains("'iap.99999diamonds' is refused: it is not one of our products"));
  EXPECT_TRUE(log.Contains("refused: its signature does not check"));
  // The receipt's field name serves as the marker here: a log line that contains it would hold
  // receipt text.
  for (const std::string& line : log.Lines())
    EXPECT_EQ(line.find("purchaseTime"), std::string::npos) << "a receipt was logged: " << line;

  // A receipt for one product handed over as another's is refused too.
  StorePurchase swapped;
  // The outer id names the pack of 20000 while the receipt inside is for 500. A check of the outer
  // id alone would pay the larger pack.
  swapped.transactionId = "X.1";
  swapped.productId = IapProducts::ID_diamond_20000;
  swapped.payload = R"({"orderId":"X.1","productId":"iap.500diamonds","purchaseState":0})";
  std::string why;
  EXPECT_FALSE(MyIapManager::CheckReceipt(swapped, "", why));
  // The check above is called on its own; this sends the same purchase down the delivery path to
  // show that the refusal also stops the payment.
  Iap().OnPurchaseDelivered(swapped);
  EXPECT_EQ(Diamonds(), 1800);
}

TEST_F(PurchaseTest, OnlyTheLastRequestedPackRunsItsCallbackAndAnUnknownSizeStoresNothing) {
  int first = 0, second = 0, unknown = 0;
  // Both requests are made before a frame runs, so the second callback replaces the first while
  // both purchases are still on their way.
  Iap().BuyDiamondWithNum(500, [&](int) { ++first; });
  Iap().BuyDiamondWithNum(500, [&](int n) { second += n; });
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 1000) << "both purchases are paid";
  EXPECT_EQ(first, 0);
  // The callback adds up what it is given, so 500 means one run; a run for each purchase would
  // give 1000.
  EXPECT_EQ(second, 500) << "the second callback, once";

  Iap().BuyDiamondWithNum(999, [&](int) { ++unknown; });
  // Bought without a callback of its own. Had the one for 999 been stored, this purchase would run
  // it and unknown would be 1.
  Iap().BuyProductID(IapProducts::ID_diamond_500);
  engine.RunFrames(2);
  EXPECT_EQ(Diamonds(), 1500);
  EXPECT_EQ(unknown, 0) << "no pack of 999: its callback is never stored";
  EXPECT_TRUE(log.Contains("there is no pack of 999 diamonds"));
}

TEST_F(PurchaseTest, ASubscriptionPaysItsBonusInTheGrantEvenWithTheShopClosed) {
  ShopCanvasController* shop = OpenShop();
  Store().ApplyOutcome("pending");
  shop->ClickSubsMonthBtn();
  engine.RunFrames(2);
  shop->ClickClose();
  engine.RunFrames(1);
  // The payment settles after the shop has gone, so the flags and the bonus below can come from
  // the grant alone.
  Store().Settle();
  engine.RunFrames(2);
  EXPECT_TRUE(Constants::IsSubsMonth());
  EXPECT_TRUE(Constants::IsRemovedAds());
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 10);
  EXPECT_EQ(Diamonds(), 250);

  // Bought in the open shop: the button hides and the bonus is paid once.
  Store().ApplyOutcome("complete");
  shop = OpenShop();
  EXPECT_FALSE(shop->buySubsMonthBtn->ActiveSelf()) << "already subscribed monthly";
  EXPECT_TRUE(shop->buySubsWeekBtn->ActiveSelf());
  shop->ClickSubsWeekBtn();
  engine.RunFrames(2);
  EXPECT_FALSE(shop->buySubsWeekBtn->ActiveSelf());
  // The monthly bonus of 250 plus the weekly 150. If the shop's callback paid as well, this would
  // be 550.
  EXPECT_EQ(Diamonds(), 400);
  EXPECT_TRUE(log.Contains("SubsWeekCallback"));
  shop->ClickClose();
  engine.RunFrames(1);
  // A new shop has to work out its buttons from the stored flags, not from a purchase made while
  // it was open.
  shop = OpenShop();
  EXPECT_FALSE(shop->buySubsWeekBtn->ActiveSelf()) << "both held: neither button";
  EXPECT_FALSE(shop->buySubsMonthBtn->ActiveSelf());
}

TEST_F(PurchaseTest, RestoreSetsTheFlagsAndLeavesTodaysFreeRewardsAndDiamondsAlone) {
  // No callback is passed, which is allowed, because the payment does not depend on one.
  Iap().BuySubsWeek(nullptr);
  Iap().BuyRemoveAds();
  Iap().BuyProductID(IapProducts::ID_diamond_500);
  engine.RunFrames(2);
  ASSERT_TRUE(Constants::IsSubsWeek());
  // The weekly bonus of 150 plus the pack of 500.
  ASSERT_EQ(Diamonds(), 650);
  Constants::SetTodayFreeRewardNum(3);  // two free claims used today
  // Pressed several times, so that a bonus paid on each restore would add up and show in the
  // balance.
  for (int press = 0; press < 3; ++press) {
    Services::Get<IPurchases>().RestorePurchases();
    engine.RunFrames(2);
  }
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 3);
  EXPECT_EQ(Diamonds(), 650);
  // The two are the weekly subscription and the removed ads. The pack was used up when it was
  // paid, so it is not restored.
  EXPECT_TRUE(log.Contains("restore finished, 2 purchases restored"));

  // On a new device the flags come back, and only the flags.
  for (const char* key : {Constants::PREF_IAP_SUBS_WEEK, Constants::PREF_IAP_REMOVED_ADS})
    Prefs().DeleteKey(key);
  // Zero stands for a device that has claimed nothing yet; a restore that ran the grant again
  // would raise it.
  Constants::SetTodayFreeRewardNum(0);
  Services::Get<IPurchases>().RestorePurchases();
  engine.RunFrames(2);
  EXPECT_TRUE(Constants::IsSubsWeek());
  EXPECT_TRUE(Constants::IsRemovedAds());
  EXPECT_FALSE(Constants::IsSubsMonth());
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 0);
  EXPECT_EQ(Diamonds(), 650);
}

TEST_F(PurchaseTest, FreeDiamondsPayTwentyPerWatchedVideo) {
  ShopCanvasController* shop = OpenShop();
  services->videoReady = true;
  // The video becomes ready after the shop has opened, so the button has to notice it by itself
  // within this time.
  engine.Advance(1.1);
  EXPECT_TRUE(shop->freeAdsBtn->interactable);
  shop->ClickFreeAdsBtn();
  ASSERT_TRUE(services->pendingReward);
  // Calling the kept callback by hand plays the part of a video watched to its end.
  services->pendingReward();
  EXPECT_EQ(Diamonds(), ShopCanvasController::kFreeAdsDiamonds);
}

TEST_F(PurchaseTest, TheShopShowsItsTermsAndTheDailyFreeRewardsInBoldCyan) {
  Constants::SetDiamondCount(321);
  ShopCanvasController* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->diamondNumText->text, "321");
  EXPECT_EQ(shop->weekText->text, Localization::Translate("Week"));
  EXPECT_EQ(shop->monthText->text, Localization::Translate("Month"));
  EXPECT_EQ(shop->subsTermText->text, Localization::Translate("Tip_Subs_Android"));
  struct Case {
    Text* text;
    const char* number;
  } cases[] = {{shop->weekTip2Text.Get(), " 5 "}, {shop->monthTip2Text.Get(), " 10 "}};
  for (const Case& c : cases) {
    std::vector<TextRun> runs;
    Text::ParseRichText(c.text->text, Color::White(), false, runs);
    // Without this flag, a text in which the number never forms a run of its own would pass the
    // loop unnoticed.
    bool found = false;
    for (const TextRun& r : runs) {
      // The spaces belong to the number's run, so the comparison includes them. The other runs
      // must not be bold, which shows that the markup closes right after the number.
      if (r.text != c.number) {
        EXPECT_FALSE(r.bold) << r.text;
        continue;
      }
      found = true;
      EXPECT_TRUE(r.bold);
      EXPECT_EQ(r.color, ColorTools::HexToColor("35FDFD"));
    }
    EXPECT_TRUE(found) << c.text->text;
    EXPECT_EQ(c.text->text.find("{0}"), std::string::npos);
  }
}

TEST_F(PurchaseTest, ATermsPageRevealsItsBlocksInTurnAndClosesItself) {
  ShopCanvasController* shop = OpenShop();
  for (const char* page : {"TermsSubs", "TermsPolicy", "TermsService"}) {
    std::string name = page;
    if (name == "TermsSubs") shop->ClickTermsSub();
    if (name == "TermsPolicy") shop->ClickTermsPrivacy();
    if (name == "TermsService") shop->ClickTermsService();
    Node* view = shop->GetNode()->Find(page);
    ASSERT_NE(view, nullptr) << page;
    Node* second = view->Find("Panel/Text2");
    Node* third = view->Find("Panel/Text3");
    // Both blocks are looked up while they are still hidden, so Find returns inactive nodes too.
    ASSERT_TRUE(second && third) << page;
    // The checks fall at 0.44, 0.54 and 1.04 s. The second block must appear between the first two
    // and the third block between the last two.
    engine.Advance(0.44);
    EXPECT_FALSE(second->ActiveSelf()) << page;
    engine.Advance(0.1);
    EXPECT_TRUE(second->ActiveSelf()) << page;
    EXPECT_FALSE(third->ActiveSelf()) << page;
    engine.Advance(0.5);
    EXPECT_TRUE(third->ActiveSelf()) << page;
    view->Find("Panel/OkBtn")->GetComponent<Button>()->onClick.Invoke();
    engine.RunFrames(1);
    // Find also returns hidden nodes, so null here means that the page is gone and not merely
    // switched off.
    EXPECT_EQ(shop->GetNode()->Find(page), nullptr) << page;
  }
}

}  // namespace
}  // namespace vel::test
