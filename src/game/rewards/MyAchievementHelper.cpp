// The login streak's two preferences and the due test.
#include "game/rewards/MyAchievementHelper.h"

#include <cstdio>
#include <string>

#include "game/startup/DateTools.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

// Keeps the check-in cycle in two preferences, so it outlasts the process. IsKeepLoginDay decides
// whether a claim is due and clears a finished cycle; KeepLoginDays then reads the count, and
// SaveKeepLoginDay records a claim.
VEL_SERVICE_SINGLETON(ILoginStreak, MyAchievementHelper);

namespace {
// yyyymmdd as one number, so dates compare in order.
long DateNumber(int year, int month, int day) {
  return static_cast<long>(year) * 10000L + month * 100L + day;
}
}  // namespace

bool MyAchievementHelper::IsKeepLoginDay() {
  std::string last = Prefs().GetString(PREF_LAST_LOGIN_DATE);
  if (last.empty()) return true;
  int y = 0, mo = 0, d = 0;
  if (std::sscanf(last.c_str(), "%d-%d-%d", &y, &mo, &d) != 3 || mo < 1 || mo > 12 || d < 1 ||
      d > 31) {
    Log("MyAchievementHelper: the last check-in date '" + last +
        "' cannot be read; today's check-in is offered");
    return true;
  }
  // Whole local dates: only a date after the last claimed one is a new day, so a clock or time
  // zone moved back and forth around midnight cannot claim the same day again.
  CalendarTime::Parts today = DateTools::LocalNow().Split();
  long lastDate = DateNumber(y, mo, d);
  long todayDate = DateNumber(today.year, today.month, today.day);
  if (todayDate == lastDate) return false;
  if (todayDate < lastDate) {
    Log("MyAchievementHelper: today (" + std::to_string(todayDate) +
        ") is before the last check-in (" + last + "); the next one is due after that date");
    return false;
  }
  if (Prefs().GetInt(PREF_KEEP_LOGIN_DAYS, kNoDays) > 6) Prefs().SetInt(PREF_KEEP_LOGIN_DAYS, 0);
  return true;
}

int MyAchievementHelper::KeepLoginDays() { return Prefs().GetInt(PREF_KEEP_LOGIN_DAYS, kNoDays); }

void MyAchievementHelper::SaveKeepLoginDay() {
  int v = Prefs().GetInt(PREF_KEEP_LOGIN_DAYS, kNoDays);
  Prefs().SetInt(PREF_KEEP_LOGIN_DAYS, v >= 7 ? 0 : v + 1);
  CalendarTime::Parts p = DateTools::LocalNow().Split();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  Prefs().SetString(PREF_LAST_LOGIN_DATE, buf);
}

void MyAchievementHelper::ClearLoginDays() {
  Prefs().SetString(PREF_LAST_LOGIN_DATE, "");
  Prefs().SetInt(PREF_KEEP_LOGIN_DAYS, 0);
}

}  // namespace vel
