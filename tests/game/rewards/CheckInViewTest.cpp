// The daily check-in in the real main scene: the login streak's days, the calendar opening on a
// new day with today's entry claimable, plain and doubled claims with the subscribers' bonus,
// the welcome-back check that follows a claim, day 2's production, and a video error.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/OfflineMoneyUtil.h"
#include "game/economy/OfflineMoneyView.h"
#include "game/progress/Constants.h"
#include "game/rewards/CheckInItem.h"
#include "game/rewards/CheckInView.h"
#include "game/rewards/MyAchievementHelper.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

class CheckInViewTest : public MyGameTest {
 protected:
  CheckInViewTest() { realScreen = true; }
  FixedDevice& Clock() { return static_cast<FixedDevice&>(engine.GetDevice()); }
  void AwayFor(long long seconds) { Clock().utcMillis += seconds * 1000; }
  int Wallet() { return Manager().nowAllPlanetData.atomNum; }
  CheckInView* Calendar() {
    Node* n = SceneManager::Find("Canvas/CheckInView");
    return n ? n->GetComponent<CheckInView>() : nullptr;
  }
  void Reload() {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
    services = Node::Create("Services")->AddComponent<ServicesProbe>();
    engine.RunFrames(1);
  }
};

TEST_F(CheckInViewTest, CheckInIsDueOnceADayAndTheCycleRestartsAfterTheSeventh) {
  Load();
  MyAchievementHelper::ClearLoginDays();
  EXPECT_TRUE(MyAchievementHelper::IsKeepLoginDay()) << "never claimed";
  for (int day = 1; day <= 7; ++day) {
    MyAchievementHelper::SaveKeepLoginDay();
    EXPECT_EQ(MyAchievementHelper::KeepLoginDays(), day);
    EXPECT_FALSE(MyAchievementHelper::IsKeepLoginDay()) << "claimed today, day " << day;
    AwayFor(24 * 3600);
    EXPECT_TRUE(MyAchievementHelper::IsKeepLoginDay()) << "a new day after day " << day;
  }
  EXPECT_EQ(MyAchievementHelper::KeepLoginDays(), 0) << "the eighth day starts a new cycle";
  // Whole dates: the same day of the month a month later is a new day.
  MyAchievementHelper::SaveKeepLoginDay();
  AwayFor(31 * 24 * 3600);  // January 8 to February 8
  EXPECT_TRUE(MyAchievementHelper::IsKeepLoginDay());
}

TEST_F(CheckInViewTest, FlippingTheTimeZoneAroundMidnightClaimsOnce) {
  // Switching between UTC+8 and UTC+9 near midnight claimed three times in ten seconds.
  Load();
  MyAchievementHelper::ClearLoginDays();
  Clock().utcMillis = 1767279900000;  // 2026-01-01 15:05 UTC: 23:05 at UTC+8, 00:05 at UTC+9
  int claims = 0;
  for (int flip = 0; flip < 6; ++flip) {
    Clock().offsetMinutes = flip % 2 == 0 ? 8 * 60 : 9 * 60;
    if (MyAchievementHelper::IsKeepLoginDay()) {
      MyAchievementHelper::SaveKeepLoginDay();
      ++claims;
    }
    AwayFor(2);
  }
  EXPECT_EQ(claims, 2) << "Jan 1 at UTC+8, then Jan 2 at UTC+9, and nothing more";
  Clock().offsetMinutes = 8 * 60;
  AwayFor(3600);  // 00:05 on Jan 2 at UTC+8: the date already claimed
  EXPECT_FALSE(MyAchievementHelper::IsKeepLoginDay());
  AwayFor(24 * 3600);
  EXPECT_TRUE(MyAchievementHelper::IsKeepLoginDay()) << "Jan 3 is a new day";
}

TEST_F(CheckInViewTest, AMissingStreakPaysDayOneThenDayTwo) {
  // Read with a default of 1 in one place, the first claim stored 2 and Day 2 was skipped.
  StoreRecord(1, 0, 0, {{10}});
  Prefs().DeleteKey(MyAchievementHelper::PREF_KEEP_LOGIN_DAYS);
  Prefs().SetString(MyAchievementHelper::PREF_LAST_LOGIN_DATE, "2025-12-30 10:00:00");
  Load();
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(Calendar()->keepCheckInDays, 0) << "Day 1 is today's entry";
  Calendar()->CheckBtnClick();
  EXPECT_EQ(MyAchievementHelper::KeepLoginDays(), 1);
  AwayFor(24 * 3600);
  Reload();
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(Calendar()->keepCheckInDays, 1);
  int before = Wallet();
  Calendar()->CheckBtnClick();
  EXPECT_EQ(Wallet() - before, 6000) << "Day 2 with its ten minutes of production";
}

TEST_F(CheckInViewTest, FirstStartOpensTheCalendarAndAClaimLeadsToTheWelcomeBack) {
  StoreRecord(1, 0, 0, {{10}});
  MyAchievementHelper::ClearLoginDays();
  Constants::SetDiamondCount(0);
  OfflineMoneyUtil::SaveLastTimeStampSeconds();
  AwayFor(3600);
  Load();
  CheckInView* view = Calendar();
  ASSERT_NE(view, nullptr) << "the day's calendar comes first";
  EXPECT_EQ(SceneManager::Find("Canvas/OfflineMoneyView"), nullptr);
  ASSERT_EQ(view->checkInItems.size(), 7u);
  EXPECT_EQ(view->nowCanCheck.Get(), view->checkInItems[0].Get());
  for (size_t i = 0; i < 7; ++i)
    EXPECT_EQ(view->checkInItems[i]->thisButton->interactable, i == 0) << i;

  view->CheckBtnClick();
  view->CheckBtnClick();
  EXPECT_EQ(Constants::GetDiamondCount(), 10);
  EXPECT_EQ(MyAchievementHelper::KeepLoginDays(), 1);
  engine.Advance(1.2);  // the diamonds fly to their counter, then the calendar closes
  EXPECT_EQ(Calendar(), nullptr);
  Node* welcome = SceneManager::Find("Canvas/OfflineMoneyView");
  ASSERT_NE(welcome, nullptr) << "the claim runs the offline check";
  EXPECT_EQ(welcome->GetComponent<OfflineMoneyView>()->moneyCount, 3000);

  // Later that day: no calendar; the next day: the second entry.
  Reload();
  EXPECT_EQ(Calendar(), nullptr);
  AwayFor(24 * 3600);
  Reload();
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(Calendar()->nowCanCheck.Get(), Calendar()->checkInItems[1].Get());
  EXPECT_TRUE(Calendar()->checkInItems[0]->checkedImage->ActiveSelf());
}

TEST_F(CheckInViewTest, DoubledClaimOfASubscriberAddsTheUndoubledBonus) {
  struct Case {
    bool weekly, monthly;
    int diamonds, freeAfterClose;
  } cases[] = {{true, false, 150 + 2 * 10, 5}, {true, true, 250 + 2 * 10, 10}};
  for (const Case& c : cases) {
    StoreRecord(1, 0, 0, {{10}});
    Prefs().SetInt(Constants::PREF_IAP_SUBS_WEEK, c.weekly ? 1 : 0);
    Prefs().SetInt(Constants::PREF_IAP_SUBS_MONTH, c.monthly ? 1 : 0);
    Constants::SetTodayFreeRewardNum(0);
    MyAchievementHelper::ClearLoginDays();
    Constants::SetDiamondCount(0);
    Load();
    ASSERT_NE(Calendar(), nullptr);
    services->videoReady = true;
    Calendar()->ClickAdsBtn();
    ASSERT_TRUE(services->pendingReward);
    services->pendingReward();
    engine.Advance(1.2);  // the diamonds fly to their counter, then the calendar closes
    EXPECT_EQ(Constants::GetDiamondCount(), c.diamonds);
    EXPECT_EQ(Constants::GetTodayFreeRewardNum(), c.freeAfterClose);
  }
}

TEST_F(CheckInViewTest, AVideoErrorClosesWithoutAClaimAndTheCalendarComesBack) {
  MyAchievementHelper::ClearLoginDays();
  Load();
  ASSERT_NE(Calendar(), nullptr);
  Calendar()->Close();  // what the video's failure does
  engine.RunFrames(1);
  EXPECT_EQ(Calendar(), nullptr);
  EXPECT_EQ(MyAchievementHelper::KeepLoginDays(), 0);
  Reload();
  EXPECT_NE(Calendar(), nullptr) << "the day is still unclaimed";
}

TEST_F(CheckInViewTest, DayTwoAlsoPaysTenMinutesOfProduction) {
  StoreRecord(1, 0, 0, {{10}});
  MyAchievementHelper::ClearLoginDays();
  MyAchievementHelper::SaveKeepLoginDay();
  AwayFor(24 * 3600);
  Load();
  ASSERT_NE(Calendar(), nullptr);
  int before = Wallet();
  Calendar()->CheckBtnClick();
  EXPECT_EQ(Wallet() - before, 6000);
}

}  // namespace
}  // namespace vel::test
