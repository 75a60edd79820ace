// Player counters, purchase rules, the big-number formatter and the region test.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

// The fixture keeps a raw pointer to the device the engine runs on, so a test can change the clock
// offset and language while the engine is live.
class ConstantsTest : public ::testing::Test {
 protected:
  ConstantsTest() {
    auto d = std::make_unique<FixedDevice>();
    // The pointer has to be taken before std::move empties d. From then on the engine owns the
    // device, so this pointer is good only as long as engine lives.
    device = d.get();
    engine = std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(d));
  }
  FixedDevice* device;
  std::unique_ptr<Engine> engine;
};

TEST_F(ConstantsTest, FlagsReadTheirDefaultsAndStoreOneOrZero) {
  EXPECT_TRUE(Constants::IsUseAudio());
  EXPECT_TRUE(Constants::IsUseViber());
  EXPECT_TRUE(Constants::IsFirstPlay());
  EXPECT_FALSE(Constants::IsRemovedAds());
  EXPECT_FALSE(Constants::SetUseAudio(false));
  // The fallback of -1 tells a stored 0 from a missing key, which the flag getter alone could not
  // show.
  EXPECT_EQ(Prefs().GetInt("PREF_USE_AUDIO", -1), 0);
  EXPECT_FALSE(Constants::IsUseAudio());
  Constants::SetUseViber(false);
  EXPECT_FALSE(Constants::IsUseViber());
  Constants::NoFirstPlay();
  // This flag is stored the other way round from the audio one: 1 means the first play is over, so
  // IsFirstPlay turns false.
  EXPECT_EQ(Prefs().GetInt("PREF_IS_FIRST_PLAY", -1), 1);
  EXPECT_FALSE(Constants::IsFirstPlay());
  // A stored value other than 1 is not "on".
  Prefs().SetInt("PREF_USE_AUDIO", 2);
  EXPECT_FALSE(Constants::IsUseAudio());
}

TEST_F(ConstantsTest, DiamondsAddAndSpendWithoutLowerBound) {
  EXPECT_EQ(Constants::GetDiamondCount(), 0);
  Constants::AddDiamondCount(50);
  EXPECT_TRUE(Constants::CheckDiamondEnough(50));
  EXPECT_FALSE(Constants::CheckDiamondEnough(51));
  Constants::AddDiamondCount(-80);
  // 50 - 80 leaves -30. Spending does not stop at zero, so a caller has to ask CheckDiamondEnough
  // first.
  EXPECT_EQ(Prefs().GetInt("DIAMOND_COUNT"), -30);
  Constants::SetDiamondCount(7);
  EXPECT_EQ(Constants::GetDiamondCount(), 7);
}

TEST_F(ConstantsTest, HugeDiamondGrantSaturatesInsteadOfTurningNegative) {
  LogCapture log;
  Constants::SetDiamondCount(INT_MAX - 5);
  // The true sum lies 95 above INT_MAX. A plain int addition would overflow, so the count stops at
  // INT_MAX and the log says so.
  Constants::AddDiamondCount(100);
  EXPECT_EQ(Constants::GetDiamondCount(), INT_MAX);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(ConstantsTest, SubscriptionsRemoveAdsAndSetTodaysFreeRewards) {
  Constants::BuySubsMonth();
  EXPECT_TRUE(Constants::IsSubsMonth());
  EXPECT_TRUE(Constants::IsRemovedAds());
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 10);
  // A weekly purchase on top of the monthly one lowers today's allowance to 5.
  Constants::BuySubsWeek();
  EXPECT_TRUE(Constants::IsSubsWeek());
  EXPECT_TRUE(Constants::IsSubsMonth());
  EXPECT_EQ(Prefs().GetInt("PREF_TODAY_FREE_REWARD_COUNT"), 5);
  Constants::SetTodayFreeRewardNum(4);
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 4);
  Constants::BuyRemoveAds();
  EXPECT_EQ(Prefs().GetInt("PREF_IAP_REMOVED_ADS"), 1);
}

// One row of the formatter table: num is the amount, and base says how many suffix steps of 1000
// it already stands for.
struct FormatCase {
  int base;
  int num;
  const char* text;
};

// Amounts below 10000, negatives included, are printed whole; others are divided by 1000 until the
// suffix fits. The suffix position is base plus the number of divisions: 10000 at base 1 is
// divided once and lands on M. The divisions are settled before rounding, so 999999 becomes
// 999.999 and prints as 1000K, not 1M.
TEST_F(ConstantsTest, FormatterTable) {
  const FormatCase cases[] = {
      {0, 0, "0 "},          {0, 9999, "9999 "},
      {0, 10000, "10K"},     {0, 12345, "12.35K"},
      {0, 10125, "10.12K"},  // tie after scaling: to even
      {0, 10375, "10.38K"},  // tie: to even, upwards
      {0, 999999, "1000K"},  {0, 1000000, "1M"},
      {0, 1500000, "1.5M"},  {0, 123456789, "123.46M"},
      {0, 999999999, "1B"},  // 1e9 in single precision
      {0, 1000000000, "1B"}, {0, INT_MAX, "2.15B"},
      {0, -5, "-5 "},        {0, INT_MIN, "-2147483648 "},
      {1, 5000, "5000K"},    {1, 10000, "10M"},
      {1, 2500000, "2.5B"},  {5, 12345, "12.35E"},
      {6, INT_MAX, "2.15H"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(Constants::FormatBigMoneyFrom(c.num, c.base), c.text)
        << "base " << c.base << ", num " << c.num;
}

TEST_F(ConstantsTest, FormattersTakeTheirBaseFromMoneyLevelOrGalaxy) {
  GameData::SetMoneyNumLevel(1);
  EXPECT_EQ(Constants::FormatBigMoney(5000), "5000K");
  EXPECT_EQ(Constants::FormatBigMoney(10000), "10M");
  GameData::SetCurrentGalaxyIndex(2);
  // Galaxy 2 gives base 1 whatever the money level is. Levels 0 and 3 are the telling ones,
  // because level 1 would print 5000K even if the list item read the wrong setting.
  for (int level : {0, 1, 3}) {
    GameData::SetMoneyNumLevel(level);
    EXPECT_EQ(Constants::FormatBigMoneyListItem(5000), "5000K") << "money level " << level;
  }
}

TEST_F(ConstantsTest, SuffixBaseOutOfRangeIsClampedWithALogLine) {
  LogCapture log;
  // Level 9 is pulled down to 6, and one division by 1000 then takes the seventh suffix, F.
  // Reading the progress record in between would spoil the case, since that read corrects the
  // stored level itself.
  GameData::SetMoneyNumLevel(9);
  EXPECT_EQ(Constants::FormatBigMoney(10000), "10F");
  EXPECT_TRUE(log.Contains("suffix base 9"));
  EXPECT_EQ(Constants::FormatBigMoneyFrom(10000, -1), "10K");
}

struct RegionCase {
  int offsetMinutes;
  const char* language;
  bool china;
};

// Both conditions must hold. The offset is compared as whole hours, so 525 minutes still counts as
// +8 while 540 gives +9 and fails.
TEST_F(ConstantsTest, ChinaMainlandNeedsPlusEightAndSimplifiedChinese) {
  const RegionCase cases[] = {
      {480, "ChineseSimplified", true},
      {480, "ChineseTraditional", false},
      {480, "Chinese", false},
      {480, "English", false},
      {540, "ChineseSimplified", false},
      {525, "ChineseSimplified", true},  // +8:45 prints "+8"
      {-480, "ChineseSimplified", false},
      {0, "ChineseSimplified", false},
  };
  for (const RegionCase& c : cases) {
    // The device changes between calls on one engine, so an answer remembered from an earlier row
    // would fail here.
    device->offsetMinutes = c.offsetMinutes;
    device->language = c.language;
    EXPECT_EQ(Constants::IsChinaMainland(), c.china) << c.offsetMinutes << " " << c.language;
  }
  EXPECT_EQ(Constants::UtcOffsetHoursText(0), "+0");
  EXPECT_EQ(Constants::UtcOffsetHoursText(-300), "-5");
  // Minutes are cut towards zero, but the sign comes from the minutes themselves: -30 gives zero
  // hours and still a minus. In the same way 330 gives +5, not +6.
  EXPECT_EQ(Constants::UtcOffsetHoursText(-30), "-0");
  EXPECT_EQ(Constants::UtcOffsetHoursText(330), "+5");
}

}  // namespace
}  // namespace vel
