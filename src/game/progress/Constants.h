// The player's small persistent facts: settings flags, the first-play flag, the diamond balance,
// purchase and subscription flags, today's free rewards, and the on-screen text of atom amounts.
// Every accessor reads or writes the preference store at once; nothing is cached.
#pragma once

#include <array>
#include <string>

namespace vel {

class Constants {
 public:
  static constexpr const char* PREF_USE_AUDIO = "PREF_USE_AUDIO";
  static constexpr const char* PREF_USE_VIBER = "PREF_USE_VIBER";
  static constexpr const char* PREF_IS_FIRST_PLAY = "PREF_IS_FIRST_PLAY";
  static constexpr const char* DIAMOND_COUNT = "DIAMOND_COUNT";
  static constexpr const char* PREF_IAP_REMOVED_ADS = "PREF_IAP_REMOVED_ADS";
  static constexpr const char* PREF_IAP_SUBS_WEEK = "PREF_IAP_SUBS_WEEK";
  static constexpr const char* PREF_IAP_SUBS_MONTH = "PREF_IAP_SUBS_MONTH";
  static constexpr const char* PREF_TODAY_FREE_REWARD_COUNT = "PREF_TODAY_FREE_REWARD_COUNT";
  // Declared here; the achievements' login-streak and score counters own them.
  static constexpr const char* PREF_RANK_VALUE = "PREF_RANK_VALUE";
  static constexpr const char* PREF_BEST_SCORE_COUNT = "PREF_BEST_SCORE_COUNT";

  // Daily free-reward allowance of each subscription.
  static constexpr int SUBS_WEEK_FREE_REWARDS = 5;
  static constexpr int SUBS_MONTH_FREE_REWARDS = 10;

  // Suffixes of big amounts; each step is a factor of 1000.
  static constexpr std::array<const char*, 10> MoneyLevelKey = {" ", "K", "M", "B", "C",
                                                                "D", "E", "F", "G", "H"};

  // Sound and vibration switches (on by default).
  static bool IsUseAudio();
  static bool SetUseAudio(bool use);
  static bool IsUseViber();
  static bool SetUseViber(bool use);

  // True until the player first leaves the first-play flow (the galaxy map clears it).
  static bool IsFirstPlay();
  static void NoFirstPlay();

  // Diamonds: spent by adding a negative number after CheckDiamondEnough succeeded.
  static int GetDiamondCount();
  static void AddDiamondCount(int number);
  static bool CheckDiamondEnough(int number);
  static void SetDiamondCount(int count);

  // Purchases. A subscription also removes ads and sets today's free rewards.
  static void BuyRemoveAds();
  static bool IsRemovedAds();
  static void BuySubsWeek();
  static bool IsSubsWeek();
  static void BuySubsMonth();
  static bool IsSubsMonth();
  static int GetTodayFreeRewardNum();
  static void SetTodayFreeRewardNum(int freeCount);

  // An amount in wallet units (1000^money level), for every on-screen atom amount.
  static std::string FormatBigMoney(int num);
  // An amount in the current galaxy's units (1000^(galaxy index - 1)), for upgrade-list rows.
  static std::string FormatBigMoneyListItem(int num);
  // The formatter itself: suffixes MoneyLevelKey[baseIndex..baseIndex+3]. A base outside 0..6
  // is clamped with a log line.
  static std::string FormatBigMoneyFrom(int num, int baseIndex);

  // Device in mainland China: UTC offset of +8 hours and Chinese (Simplified) system language.
  static bool IsChinaMainland();
  // The UTC offset as hours with sign and no leading zero ("+8", "-5", "+0").
  static std::string UtcOffsetHoursText(int offsetMinutes);
};

}  // namespace vel
