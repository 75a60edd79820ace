// Offline earnings in the real main scene: the amount and time-away text by time away, the
// reference moving on every check (first run, clock set back), saturation of large amounts, the
// welcome-back pop-up paying once on each collect path.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/OfflineMoneyUtil.h"
#include "game/economy/OfflineMoneyView.h"
#include "game/progress/Constants.h"
#include "game/rewards/MyAchievementHelper.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

// Runs the offline-earnings check against a device clock the tests move by hand. A test stores a
// record, loads the main scene, shifts the clock with AwayFor and then calls Check, which captures
// what would be offered without opening the dialog. The dialog tests go through the screen instead
// and measure payment as a change in the wallet. Each check also moves the stored reference time,
// so the order of clock moves and checks decides every result.
class OfflineMoneyTest : public MyGameTest {
 protected:
  // Set in the constructor so that it already holds when a test body calls Load().
  OfflineMoneyTest() { realScreen = true; }
  FixedDevice& Clock() { return static_cast<FixedDevice&>(engine.GetDevice()); }
  // Moves only the clock and runs no frame; a negative value sets it back.
  void AwayFor(long long seconds) { Clock().utcMillis += seconds * 1000; }
  long long NowSeconds() { return Clock().utcMillis / 1000; }
  int Wallet() { return Manager().nowAllPlanetData.atomNum; }
  MainCanvasController& Screen() {
    return *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
  }
  // The check as the main screen runs it: what it offered, if anything.
  std::optional<std::pair<int, int>> Check() {
    // Stays empty when the callback is not called, which is how a test tells "nothing offered"
    // from an amount.
    std::optional<std::pair<int, int>> offered;
    OfflineMoneyUtil::CheckOfflineMoneyEarning(
        [&](int money, int minutes) { offered = std::make_pair(money, minutes); });
    return offered;
  }
  // Looked up afresh on each call, so a closed dialog gives null instead of a stale pointer.
  OfflineMoneyView* Dialog() {
    Node* n = SceneManager::Find("Canvas/OfflineMoneyView");
    return n ? n->GetComponent<OfflineMoneyView>() : nullptr;
  }
};

TEST_F(OfflineMoneyTest, PaysThreeHundredSecondsAnHourForUpToFourHours) {
  StoreRecord(1, 0, 0, {{10}});
  Load();
  // The record produces 10 a second and an hour away counts as 300 seconds: 30 minutes is 150 s,
  // so 1500; 125 minutes is 625 s, so 6250. Past four hours the amount stays at 1200 s, or 12000,
  // while the text still shows the whole time away.
  struct Case {
    long long away;
    int money;  // -1: nothing offered
    const char* text;
  } cases[] = {{29 * 60 + 59, -1, ""},
               {30 * 60, 1500, "00:30:00"},
               {2 * 3600 + 5 * 60, 6250, "02:05:00"},
               {26 * 3600 + 5 * 60, 12000, "1d. 02:05:00"}};
  for (const Case& c : cases) {
    OfflineMoneyUtil::SaveLastTimeStampSeconds();
    AwayFor(c.away);
    auto offered = Check();
    // Checked before the unpaid case is skipped: 29:59 away pays nothing and still moves the
    // reference, so short absences do not add up.
    EXPECT_EQ(OfflineMoneyUtil::GetLastTimeStampSeconds(), NowSeconds()) << "the reference moves";
    if (c.money < 0) {
      EXPECT_FALSE(offered) << c.away;
      continue;
    }
    ASSERT_TRUE(offered) << c.away;
    EXPECT_EQ(offered->first, c.money) << c.away;
    EXPECT_EQ(OfflineMoneyUtil::AwayText(offered->second), c.text) << c.away;
  }
}

TEST_F(OfflineMoneyTest, FirstRunAndAClockSetBackPayNothing) {
  StoreRecord(1, 0, 0, {{10}});
  Load();
  Prefs().DeleteKey(OfflineMoneyUtil::LAST_OPEN_TIMESTAMP);
  EXPECT_FALSE(Check());
  EXPECT_EQ(OfflineMoneyUtil::GetLastTimeStampSeconds(), NowSeconds());
  AwayFor(-5 * 3600);
  EXPECT_FALSE(Check());
  EXPECT_EQ(OfflineMoneyUtil::GetLastTimeStampSeconds(), NowSeconds()) << "the earlier time";
  // Still four hours behind the first check, but nothing has been paid up to a later time, so this
  // hour counts from the earlier reference.
  AwayFor(3600);
  ASSERT_TRUE(Check());
}

TEST_F(OfflineMoneyTest, MovingTheClockForwardBackAndForwardAgainPaysTheSpanOnce) {
  StoreRecord(1, 0, 0, {{10}});
  Load();
  OfflineMoneyUtil::SaveLastTimeStampSeconds();
  AwayFor(4 * 3600);
  auto first = Check();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first, 12000);
  AwayFor(-4 * 3600);
  EXPECT_FALSE(Check()) << "back: nothing, and the earlier time is the reference";
  AwayFor(4 * 3600);
  EXPECT_FALSE(Check()) << "the same four hours again";
  AwayFor(3600);
  auto later = Check();
  ASSERT_TRUE(later) << "an hour past the latest time paid for pays";
  EXPECT_EQ(later->first, 3000);
  EXPECT_EQ(later->second, 60);
  // Partly paid: of 1 h 20 min away only the 40 min after the last payment count.
  AwayFor(-40 * 60);
  EXPECT_FALSE(Check());
  AwayFor(80 * 60);
  auto part = Check();
  ASSERT_TRUE(part);
  EXPECT_EQ(part->second, 40);
  EXPECT_EQ(part->first, 2000);
}

TEST_F(OfflineMoneyTest, LargeProductionSaturatesInsteadOfCharging) {
  // 8 million a second for four hours is far past the wallet's 32-bit limit.
  EXPECT_EQ(OfflineMoneyUtil::MoneyFor(4 * 3600, 8000000), INT_MAX);
  // One hour is 300 s, and 300 x 7,200,000 = 2,160,000,000, just over INT_MAX. The half hour below
  // gives 1,050,000,000, which fits.
  EXPECT_EQ(OfflineMoneyUtil::MoneyFor(3600, 7200000), INT_MAX);
  EXPECT_GT(OfflineMoneyUtil::MoneyFor(1800, 7000000), 0);
}

TEST_F(OfflineMoneyTest, WelcomeBackOpensOnADayAlreadyCheckedInAndPaysOnce) {
  StoreRecord(1, 0, 0, {{10}});
  MyAchievementHelper::SaveKeepLoginDay();  // today's check-in is done
  // The reference is saved and the clock moved before Load(), so the scene's own check finds the
  // two hours and opens the dialog.
  OfflineMoneyUtil::SaveLastTimeStampSeconds();
  AwayFor(2 * 3600);
  Load();
  OfflineMoneyView* view = Dialog();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->moneyCount, 6000);
  EXPECT_EQ(view->awayMinuteText->text, "02:00:00");
  EXPECT_EQ(view->moneyText->text, "+6000");
  int before = Wallet();
  view->ClickClose();
  // The second click comes before a frame has removed the dialog, so the view itself must refuse
  // to pay again.
  view->ClickClose();
  EXPECT_EQ(Wallet() - before, 6000);
  engine.RunFrames(1);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(OfflineMoneyTest, AWatchedVideoPaysThreeTimesAndTwentyDiamondsOnce) {
  StoreRecord(1, 0, 0, {{10}});
  Constants::SetDiamondCount(0);
  Load();
  Screen().ShowMoneyDialog(12000, 26 * 60);
  OfflineMoneyView* view = Dialog();
  ASSERT_NE(view, nullptr);
  services->videoReady = true;
  // Time has to pass before the dialog reports the video as available.
  engine.Advance(1.1);
  ASSERT_TRUE(view->isAdsAvailable);
  view->ClickGetBtn();
  ASSERT_TRUE(services->pendingReward);
  // Read just before the reward, so the difference holds only what the dialog pays: 3 x 12000 =
  // 36000.
  int before = Wallet();
  services->pendingReward();
  view->ClickClose();  // a late plain collect pays nothing more
  EXPECT_EQ(Wallet() - before, 36000);
  EXPECT_EQ(Constants::GetDiamondCount(), 20);
  services->pendingReward();
  EXPECT_EQ(Wallet() - before, 36000);
}

TEST_F(OfflineMoneyTest, AStoredTimeOutsideTheClocksYearsIsNeverAndPaysNothing) {
  // INT64_MIN once overflowed "now - last" at every launch.
  StoreRecord(1, 0, 0, {{10}});
  Load();
  // The first two are the ends of the signed 64-bit range; the third is far smaller, so guarding
  // against overflow alone would not reject it.
  for (const char* stored : {"-9223372036854775808", "9223372036854775807", "253402300800"}) {
    Prefs().SetString(OfflineMoneyUtil::LAST_OPEN_TIMESTAMP, stored);
    EXPECT_FALSE(Check()) << stored;
    EXPECT_EQ(OfflineMoneyUtil::GetLastTimeStampSeconds(), NowSeconds()) << stored;
  }
}

}  // namespace
}  // namespace vel::test
