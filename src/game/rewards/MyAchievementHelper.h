// The login streak of the daily check-in: days claimed in the current seven-day cycle
// ("PREF_KEEP_LOGIN_DAYS") and the local time of the last claim ("PREF_LAST_LOGIN_DATE",
// "yyyy-MM-dd HH:mm:ss"). A check-in is due when none was ever claimed or today's local date is
// later than the last claim's; missed days do not break the cycle, which restarts after the
// seventh claim. A missing streak reads as 0 everywhere: the first claim is Day 1.
#pragma once

#include "game/rewards/ILoginStreak.h"

namespace vel {

class MyAchievementHelper : public ILoginStreak {
 public:
  static constexpr const char* PREF_KEEP_LOGIN_DAYS = "PREF_KEEP_LOGIN_DAYS";
  static constexpr const char* PREF_LAST_LOGIN_DATE = "PREF_LAST_LOGIN_DATE";
  static constexpr int kNoDays = 0;  // the streak when none is stored

  // True when a check-in is due today (a finished cycle is reset to 0 on the new day).
  static bool IsKeepLoginDay();
  static int KeepLoginDays();
  // One more day claimed, now.
  static void SaveKeepLoginDay();
  // Never claimed, streak 0 (a first play).
  static void ClearLoginDays();

  void ClearLoginDay() override { ClearLoginDays(); }
};

}  // namespace vel
