// Player counters on the preference store, and the big-number formatter.
#include "game/progress/Constants.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "game/progress/GameData.h"
#include "game/settings/IAudio.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

bool Constants::IsUseAudio() { return Prefs().GetInt(PREF_USE_AUDIO, 1) == 1; }

bool Constants::SetUseAudio(bool use) {
  Prefs().SetInt(PREF_USE_AUDIO, use ? 1 : 0);
  // The switch takes effect at once: the scene's music and effects follow it now.
  if (Services::Available<IBackgroundMusic>()) Services::Get<IBackgroundMusic>().OnSoundSwitch(use);
  if (Services::Available<IAudio>()) Services::Get<IAudio>().OnSoundSwitch(use);
  return use;
}

bool Constants::IsUseViber() { return Prefs().GetInt(PREF_USE_VIBER, 1) == 1; }

bool Constants::SetUseViber(bool use) {
  Prefs().SetInt(PREF_USE_VIBER, use ? 1 : 0);
  return use;
}

bool Constants::IsFirstPlay() { return Prefs().GetInt(PREF_IS_FIRST_PLAY, 0) == 0; }

void Constants::NoFirstPlay() { Prefs().SetInt(PREF_IS_FIRST_PLAY, 1); }

int Constants::GetDiamondCount() { return Prefs().GetInt(DIAMOND_COUNT, 0); }

void Constants::AddDiamondCount(int number) {
  // The balance saturates instead of wrapping round, so a huge grant never turns it negative.
  long long sum = static_cast<long long>(GetDiamondCount()) + number;
  if (sum > INT_MAX || sum < INT_MIN) {
    Log("Constants: diamond balance " + std::to_string(sum) +
        " is out of range; kept at the nearest limit");
    sum = sum > INT_MAX ? INT_MAX : INT_MIN;
  }
  Prefs().SetInt(DIAMOND_COUNT, static_cast<int>(sum));
}

bool Constants::CheckDiamondEnough(int number) { return GetDiamondCount() >= number; }

void Constants::SetDiamondCount(int count) { Prefs().SetInt(DIAMOND_COUNT, count); }

void Constants::BuyRemoveAds() { Prefs().SetInt(PREF_IAP_REMOVED_ADS, 1); }

bool Constants::IsRemovedAds() { return Prefs().GetInt(PREF_IAP_REMOVED_ADS, 0) == 1; }

void Constants::BuySubsWeek() {
  Prefs().SetInt(PREF_IAP_SUBS_WEEK, 1);
  BuyRemoveAds();
  SetTodayFreeRewardNum(SUBS_WEEK_FREE_REWARDS);
}

bool Constants::IsSubsWeek() { return Prefs().GetInt(PREF_IAP_SUBS_WEEK, 0) == 1; }

void Constants::BuySubsMonth() {
  Prefs().SetInt(PREF_IAP_SUBS_MONTH, 1);
  BuyRemoveAds();
  SetTodayFreeRewardNum(SUBS_MONTH_FREE_REWARDS);
}

bool Constants::IsSubsMonth() { return Prefs().GetInt(PREF_IAP_SUBS_MONTH, 0) == 1; }

int Constants::GetTodayFreeRewardNum() { return Prefs().GetInt(PREF_TODAY_FREE_REWARD_COUNT, 0); }

void Constants::SetTodayFreeRewardNum(int freeCount) {
  Prefs().SetInt(PREF_TODAY_FREE_REWARD_COUNT, freeCount);
}

std::string Constants::FormatBigMoney(int num) {
  return FormatBigMoneyFrom(num, GameData::GetMoneyNumLevel());
}

std::string Constants::FormatBigMoneyListItem(int num) {
  return FormatBigMoneyFrom(num, GameData::GetCurrentGalaxyIndex() - 1);
}

namespace {

// The value rounded to two places, ties to the even neighbour (the scaled value is rounded with
// the default to-nearest-even mode, then scaled back).
double RoundTwoPlacesToEven(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// Shortest text that reads back as the same double, in plain decimal notation with a point.
std::string ShortestGeneral(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::string Constants::FormatBigMoneyFrom(int num, int baseIndex) {
  constexpr int kMaxBase = static_cast<int>(MoneyLevelKey.size()) - 4;
  if (baseIndex < 0 || baseIndex > kMaxBase) {
    Log("Constants: big-number suffix base " + std::to_string(baseIndex) + " is outside 0.." +
        std::to_string(kMaxBase) +
        " (money level or galaxy index out of range); using the nearest");
    baseIndex = baseIndex < 0 ? 0 : kMaxBase;
  }
  const char* const* row = &MoneyLevelKey[static_cast<size_t>(baseIndex)];
  double value;
  const char* suffix;
  float f = static_cast<float>(num);
  if (num < 10000) {
    value = num;  // negative amounts land here and print as they are
    suffix = row[0];
  } else if (num < 1000000) {
    value = static_cast<double>(f / 1000.0f);
    suffix = row[1];
  } else if (f < 1e9f) {
    value = static_cast<double>(f / 1000000.0f);
    suffix = row[2];
  } else {
    value = static_cast<double>(f / 1e9f);
    suffix = row[3];
  }
  return ShortestGeneral(RoundTwoPlacesToEven(value)) + suffix;
}

std::string Constants::UtcOffsetHoursText(int offsetMinutes) {
  return (offsetMinutes >= 0 ? "+" : "-") + std::to_string(std::abs(offsetMinutes) / 60);
}

bool Constants::IsChinaMainland() {
  Device& d = Device::Current();
  int offset = d.LocalOffsetMinutes(d.UtcNowMillis());
  return UtcOffsetHoursText(offset) == "+8" && d.SystemLanguage() == "ChineseSimplified";
}

}  // namespace vel
