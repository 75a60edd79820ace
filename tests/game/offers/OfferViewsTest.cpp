// The offer pop-ups in the real main scene: the boost's three modes and its countdown, the
// auto-tap duration upgrade and its tier bar, the black hole's lock, the subscriber shortcut,
// and diamonds checked at the click.
#include <gtest/gtest.h>

#include "game/offers/AutoTapView.h"
#include "game/offers/BonusAdsView.h"
#include "game/offers/BoostAdsView.h"
#include "game/offers/HoleAdsView.h"
#include "game/offers/OfferMath.h"
#include "game/offers/OffersTestSupport.h"
#include "game/offers/ShopSmallView.h"
#include "game/progress/Constants.h"
#include "game/rewards/IdleAdsManager.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel::test {
namespace {

// Opens each offer pop-up over the main scene from a prepared state, presses its buttons by path
// and reads back texts, visibility, diamonds and the time left on the controller. State is put in
// place before the view is opened, because the views take their mode and prices from it as they
// open. Time moves only when a test advances the engine, so countdowns and bar animations can be
// sampled at chosen moments. Videos are held by the scripted ads until a test ends them, which
// separates what a press does from what a finished video pays.
class OfferViewsTest : public OffersTest {
 protected:
  // The time left is stored first, so that the view opens in the mode that belongs to it.
  Node* OpenBoostWithLeft(int left) {
    MainCanvasController::SetBoostLeftTime(left);
    return Open(BoostAdsView::kPath);
  }
  float Fill(Node* view) { return view->Find("Panel/Bar/Fill")->GetComponent<Image>()->fillAmount; }
  std::string Labels(Node* view) {
    // Joins the five labels with single spaces, so that a whole tier is compared as one string.
    std::string s;
    for (int i = 0; i < 5; ++i)
      s += (i ? " " : "") + TextOf(view, ("Panel/Bar/Label" + std::to_string(i)).c_str());
    return s;
  }
};

TEST_F(OfferViewsTest, BoostShowsButtonsUpTo660SecondsLeftAndOnlyTheCountdownAbove) {
  LoadMain();
  // Up to 660 s the buttons stay, and while time is left the text tells what would be added. From
  // 661 s only the countdown shows. A negative time is treated like none.
  struct Case {
    int left;
    bool buttons, timer, tipTime;
    const char* content;
  } cases[] = {{0, true, false, false, "Triple your production for 5 minutes."},
               {-1, true, false, false, "Triple your production for 5 minutes."},
               {1, true, false, true, "+6 min"},
               {660, true, false, true, "+6 min"},
               {661, false, true, false, "Triple your production for 5 minutes."}};
  for (const Case& c : cases) {
    Node* view = OpenBoostWithLeft(c.left);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown(view, "Panel/BtnsGo"), c.buttons) << c.left;
    EXPECT_EQ(Shown(view, "Panel/TimerGo"), c.timer) << c.left;
    EXPECT_EQ(Shown(view, "Panel/BtnsGo/TipTime"), c.tipTime) << c.left;
    EXPECT_EQ(TextOf(view, "Panel/ContentText"), c.content) << c.left;
    EXPECT_EQ(TextOf(view, "Panel/TitleText"), "Triple Boost");
    Destroy(view);
  }
}

TEST_F(OfferViewsTest, CountdownShowsEachSecondDownToZeroAndSwitchesOneSecondLater) {
  LoadMain();
  Node* view = OpenBoostWithLeft(3);
  const char* tip = "Panel/BtnsGo/TipTime/TipTimeText";
  // The half second puts each later sample in the middle of a shown second, away from the tick
  // that changes the text.
  engine.Advance(0.5);
  // Zero is also shown for a full second, so three seconds left give four texts before the view
  // switches.
  for (const char* shown : {"00:03", "00:02", "00:01", "00:00"}) {
    EXPECT_EQ(TextOf(view, tip), shown);
    EXPECT_TRUE(Shown(view, "Panel/BtnsGo/TipTime")) << shown;
    engine.Advance(1.0);
  }
  EXPECT_FALSE(Shown(view, "Panel/BtnsGo/TipTime"));
  EXPECT_EQ(TextOf(view, "Panel/ContentText"), "Triple your production for 5 minutes.");
  // The timer view counts on its own text and then shows the buttons.
  Destroy(view);
  view = OpenBoostWithLeft(662);
  EXPECT_EQ(TextOf(view, "Panel/TimerGo/TimerText"), "11:02");
  // One and a half seconds contain a single tick, so 11:02 becomes 11:01 and not 11:00.
  engine.Advance(1.5);
  EXPECT_EQ(TextOf(view, "Panel/TimerGo/TimerText"), "11:01");
}

TEST_F(OfferViewsTest, AutoTapHidesItsVideoButtonOnlyPastTwiceTheDurationLeft) {
  LoadMain();
  // With no stored duration it is 90 s, so the video button remains up to 2 * 90 = 180 s left and
  // is hidden at 181 s.
  struct Case {
    int left;
    bool adsBtn, timer, adsTip;
  } cases[] = {{0, true, false, false},
               {1, true, true, true},
               {180, true, true, true},
               {181, false, true, false}};
  for (const Case& c : cases) {
    MainCanvasController::SetAutoLeftTime(c.left);
    Node* view = Open(AutoTapView::kPath);
    EXPECT_EQ(Shown(view, "Panel/AdsBtn"), c.adsBtn) << c.left;
    EXPECT_EQ(Shown(view, "Panel/TimerGo"), c.timer) << c.left;
    EXPECT_EQ(Shown(view, "Panel/AdsBtn/TipLabel"), c.adsTip) << c.left;
    // The tip names the seconds a video adds, which is the current duration and not the time left.
    if (c.adsTip) {
      EXPECT_EQ(TextOf(view, "Panel/AdsBtn/TipLabel"), "+90s");
    }
    Destroy(view);
  }
}

TEST_F(OfferViewsTest, AutoTapStepAt120CostsThirtyAndRollsTheBarIntoTheNextTier) {
  LoadMain();
  Prefs().SetInt(AutoTapView::PREFS_AUTO_TIME, 120);
  Constants::SetDiamondCount(100);
  Node* view = Open(AutoTapView::kPath);
  // 120 is three steps above the tier's base of 90: 0.2 + 3 * 0.2 = 0.8.
  EXPECT_NEAR(Fill(view), 0.8f, 1e-5f);
  EXPECT_EQ(Labels(view), "90s 100s 110s 120s 130s");
  EXPECT_EQ(TextOf(view, "Panel/UpgradeBtn/Price/PriceText"), "30");
  EXPECT_EQ(TextOf(view, "Panel/ContentText"), "Taps for you 4 times a second for 120 seconds.");
  ASSERT_TRUE(Press(view, "Panel/UpgradeBtn"));
  // The price and the new duration are booked at the press itself, before the bar moves, so the
  // upgrade does not depend on the animation finishing.
  EXPECT_EQ(Constants::GetDiamondCount(), 70);
  EXPECT_EQ(Prefs().GetInt(AutoTapView::PREFS_AUTO_TIME, 0), 130);
  EXPECT_FALSE(Press(view, "Panel/UpgradeBtn")) << "no second step while the bar moves";
  // The bar first fills to the end under the old labels. The labels change only as it drains, and
  // it comes to rest at 0.2, since 130 is the base of the next tier.
  engine.Advance(0.6);
  EXPECT_NEAR(Fill(view), 1.0f, 1e-5f);
  EXPECT_EQ(Labels(view), "90s 100s 110s 120s 130s");
  engine.Advance(0.2);  // the drain has started: the next tier's labels
  EXPECT_EQ(Labels(view), "130s 140s 150s 160s 170s");
  engine.Advance(0.3);
  EXPECT_NEAR(Fill(view), 0.2f, 1e-5f);
  EXPECT_EQ(TextOf(view, "Panel/UpgradeBtn/Price/PriceText"), "40");
  // The second press during the animation must not have taken anything either.
  EXPECT_EQ(Constants::GetDiamondCount(), 70);
}

TEST_F(OfferViewsTest, AutoTapStepAt240CostsSixtyAndStopsFull) {
  LoadMain();
  Prefs().SetInt(AutoTapView::PREFS_AUTO_TIME, 240);
  // Exactly the price: a balance equal to it is enough, and it ends at zero.
  Constants::SetDiamondCount(60);
  Node* view = Open(AutoTapView::kPath);
  ASSERT_TRUE(Press(view, "Panel/UpgradeBtn"));
  EXPECT_EQ(Constants::GetDiamondCount(), 0);
  // Long enough for a drain to have shown. At 250 there is no next tier, so the bar stays full and
  // the labels stay.
  engine.Advance(1.5);
  EXPECT_NEAR(Fill(view), 1.0f, 1e-5f);
  EXPECT_EQ(Labels(view), "210s 220s 230s 240s 250s");
  EXPECT_EQ(TextOf(view, "Panel/UpgradeBtn/Price/PriceText"), "Max");
  // With plenty of diamonds, the refused press can only come from the maximum and not from the
  // price.
  Constants::SetDiamondCount(1000);
  EXPECT_FALSE(Press(view, "Panel/UpgradeBtn"));
  EXPECT_EQ(Constants::GetDiamondCount(), 1000);
}

TEST_F(OfferViewsTest, WholeAutoTapPathIsSixteenStepsAndSevenHundredTwentyDiamonds) {
  LoadMain();
  Constants::SetDiamondCount(10000);
  Node* view = Open(AutoTapView::kPath);
  int steps = 0;
  // The loop ends when the button refuses a press at the maximum. The limit of 100 keeps it from
  // running forever if that never happens.
  while (Press(view, "Panel/UpgradeBtn") && steps < 100) {
    ++steps;
    // Outlasts the bar's animation, during which the button refuses presses; a shorter wait would
    // end the loop too early.
    engine.Advance(1.2);
  }
  EXPECT_EQ(steps, 16);
  // Four steps in each tier at 30, 40, 50 and 60 diamonds.
  EXPECT_EQ(Constants::GetDiamondCount(), 10000 - 720);
  EXPECT_EQ(AutoTapView::GetAutoTime(), 250);
}

TEST_F(OfferViewsTest, StoredAutoTimeOffTheGridIsReadAsAStepAndTheBarStaysInRange) {
  LoadMain();
  // One value above the range, one between two steps and one below zero; they are read as 250, 90
  // and 90.
  for (int stored : {1000, 95, -7}) {
    Prefs().SetInt(AutoTapView::PREFS_AUTO_TIME, stored);
    Node* view = Open(AutoTapView::kPath);
    EXPECT_GE(Fill(view), 0.0f) << stored;
    EXPECT_LE(Fill(view), 1.0f) << stored;
    EXPECT_EQ(view->GetComponent<AutoTapView>()->autoTime, OfferMath::ClampAutoTime(stored));
    Destroy(view);
  }
}

TEST_F(OfferViewsTest, HoleBeforeOrionShowsTheLockAndItsButtonStaysDisabled) {
  LoadMain();
  // A video is available throughout, so a disabled button can only be due to the lock.
  ads.ready = true;
  Node* map = Node::Create("GalaxyMap", SceneManager::Find("Canvas"));
  auto* probe = map->AddComponent<GalaxyMapProbe>();
  for (bool orion : {false, true}) {
    // Set before opening, since the view finds the galaxy's state through the map it is opened
    // under.
    probe->orion = orion;
    Node* view = Open(HoleAdsView::kPath, map);
    // Waiting shows that the button keeps its state and is not enabled some time after opening.
    engine.Advance(3.0);
    EXPECT_EQ(Shown(view, "Panel/AdsBtn/Locked"), !orion) << orion;
    EXPECT_EQ(Shown(view, "Panel/AdsBtn/ResetLabel"), orion) << orion;
    EXPECT_EQ(TextOf(view, "Panel/AdsBtn/Locked/LockText"), "Reach 81% in Orion\nUnlock");
    EXPECT_EQ(view->Find("Panel/AdsBtn")->GetComponent<Button>()->interactable, orion) << orion;
    Destroy(view);
  }
  // Under anything but the galaxy map it stays locked.
  Node* view = Open(HoleAdsView::kPath);
  engine.Advance(2.0);
  EXPECT_FALSE(view->Find("Panel/AdsBtn")->GetComponent<Button>()->interactable);
}

TEST_F(OfferViewsTest, SubscriberShortcutPaysWithoutAVideoAndCountsDown) {
  LoadMain();
  // In the last row the subscription is held but the day's allowance is used up, so the offer
  // falls back to the ordinary video.
  struct Case {
    bool week, month;
    int free;
    const char* counter;  // "" when the ordinary video button shows
  } cases[] = {{true, false, 5, "Free(5/5)"},
               {false, true, 10, "Free(10/10)"},
               {true, true, 10, "Free(10/10)"},
               {true, false, 0, ""}};
  for (const Case& c : cases) {
    // Both flags are written in each round, so that a subscription from the row before does not
    // carry over.
    Prefs().SetInt(Constants::PREF_IAP_SUBS_WEEK, c.week);
    Prefs().SetInt(Constants::PREF_IAP_SUBS_MONTH, c.month);
    Constants::SetTodayFreeRewardNum(c.free);
    // The running countdown, its live value and the stored time are all cleared. Otherwise the
    // boost paid in the row before would add to the 300 s expected here.
    MainCanvasController::SetBoostLeftTime(0);
    Screen().boostTimerCoro.Stop();
    Screen()._boostLeftTime = 0;
    Node* view = Open(BoostAdsView::kPath);
    EXPECT_EQ(Shown(view, "Panel/BtnsGo/AdsBtn/FreeText"), *c.counter != 0) << c.counter;
    if (*c.counter) {
      EXPECT_EQ(TextOf(view, "Panel/BtnsGo/AdsBtn/FreeText"), c.counter);
    }
    ASSERT_TRUE(Press(view, "Panel/BtnsGo/AdsBtn"));
    // The shortcut pays at the press, without a video. The ordinary button only starts one, and as
    // it is not ended here the boost stays at zero.
    EXPECT_EQ(ads.videos.size(), *c.counter ? 0u : 1u) << c.counter;
    EXPECT_EQ(Screen()._boostLeftTime, *c.counter ? 300 : 0) << c.counter;
    // Using the shortcut takes one from the allowance, which does not fall below zero.
    EXPECT_EQ(Constants::GetTodayFreeRewardNum(), c.free > 0 ? c.free - 1 : 0);
    // Drops the video left open by the last row.
    ads.videos.clear();
  }
}

TEST_F(OfferViewsTest, DiamondPriceIsCheckedAgainAtTheClickAndNeverGoesBelowZero) {
  LoadMain();
  Constants::SetDiamondCount(25);
  Node* view = Open(BoostAdsView::kPath);
  // 25 diamonds cover the price of 20, so the button is enabled when the view opens.
  ASSERT_TRUE(view->Find("Panel/BtnsGo/DiamondBtn")->GetComponent<Button>()->interactable);
  Constants::SetDiamondCount(10);  // spent elsewhere while the view was open
  // The result of the press is left unchecked; what counts is that nothing is taken, no boost
  // starts and the view stays open.
  Press(view, "Panel/BtnsGo/DiamondBtn");
  EXPECT_EQ(Constants::GetDiamondCount(), 10);
  EXPECT_EQ(Screen()._boostLeftTime, 0);
  EXPECT_FALSE(view->IsDestroyed());
  // With enough, the price is taken once, even for two clicks in one frame.
  Constants::SetDiamondCount(45);
  // Enabled by hand, so that the earlier shortage has no say in the button's state.
  view->Find("Panel/BtnsGo/DiamondBtn")->GetComponent<Button>()->interactable = true;
  auto* boost = view->GetComponent<BoostAdsView>();
  // Calling the handler directly goes past the button's own state, so the view itself has to
  // ignore the second call. 45 - 20 leaves 25, where a second charge would leave 5.
  boost->ClickDiamondBtn();
  boost->ClickDiamondBtn();
  EXPECT_EQ(Constants::GetDiamondCount(), 25);
  EXPECT_EQ(Screen()._boostLeftTime, 300);
}

TEST_F(OfferViewsTest, BonusShowsWhatItPaysAndWaitsForTheBar) {
  LoadMain(1234);
  auto* clock = Node::Create("Clock")->AddComponent<IdleAdsManager>();
  ScopedService<IIdleAdPacing> pacing(*clock);
  // A negative value is the wait still to go, here five seconds, which the view shows as 00:05.
  clock->bonusTimeSec = -5;
  Node* view = Open(BonusAdsView::kPath);
  EXPECT_EQ(TextOf(view, "Panel/RewardBox/BonusNumText"), "+370.2K");
  EXPECT_FALSE(Shown(view, "Panel/BtnsGo"));
  EXPECT_EQ(TextOf(view, "Panel/TimerGo/TimerText"), "00:05");
  // Past the five seconds, with room for the tick that swaps the countdown for the buttons.
  engine.Advance(6.5);
  EXPECT_TRUE(Shown(view, "Panel/BtnsGo"));
  ASSERT_TRUE(Press(view, "Panel/BtnsGo/AdsBtn"));
  // The wait starts anew at the press, before the video has ended or paid.
  EXPECT_EQ(clock->bonusTimeSec, -70) << "the next bonus is 70 s away from the press";
  // Taken just before the video ends, so the difference is the payout alone: 1234 * 300 = 370200.
  int before = Wallet();
  ads.EndVideo(ScriptedAds::End::Complete);
  EXPECT_EQ(Wallet() - before, 370200);
}

TEST_F(OfferViewsTest, SmallShopLinksToTheDiamondShopOnlyWhenItExists) {
  LoadMain();
  Node* view = Open(ShopSmallView::kPath);
  ASSERT_TRUE(Shown(view, "Panel/ShopBtn"));
  ASSERT_TRUE(Press(view, "Panel/ShopBtn"));
  // After one frame the small shop is gone and the diamond shop stands in its place under the
  // canvas.
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::Find("Canvas/ShopSmallView"), nullptr);
  EXPECT_NE(SceneManager::Find("Canvas/ShopCanvas"), nullptr);
  // A build without the diamond shop shows no link to it.
  Node* other = Resources::InstantiateView(ShopSmallView::kPath, SceneManager::Find("Canvas"));
  // The path is changed before the first frame runs, in time for the view's decision whether to
  // show the link.
  other->GetComponent<ShopSmallView>()->diamondShopPath = "Views/Main/NoSuchShop";
  engine.RunFrames(1);
  EXPECT_FALSE(Shown(other, "Panel/ShopBtn"));
}

}  // namespace
}  // namespace vel::test
