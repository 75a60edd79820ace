// Offline earnings: the time since the main screen last ran this check (the reference stored
// under "last_open_timestamp") and the atoms it pays, 300 times the production per hour away,
// at least half an hour and at most four hours. Every check moves the reference to now; a first
// run or a clock set back pays nothing. Beside the reference, the latest time ever paid for
// ("last_paid_timestamp") is kept: only time after it pays, so moving the clock back and forth
// never pays the same span of wall-clock time twice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vel {

class OfflineMoneyUtil {
 public:
  static constexpr const char* LAST_OPEN_TIMESTAMP = "last_open_timestamp";
  // The end of the latest span paid for, Unix seconds as decimal text; "0" or absent: none yet.
  static constexpr const char* LAST_PAID_TIMESTAMP = "last_paid_timestamp";
  static constexpr std::int64_t kMinAwaySeconds = 1800;

  static std::int64_t GetLastTimeStampSeconds();
  static std::int64_t GetLastPaidTimeStampSeconds();
  // The seconds of the span from `last` (the reference) to `now` that were not paid before
  // `paidUntil`; what pays is this, not the whole span.
  static std::int64_t UnpaidAwaySeconds(std::int64_t last, std::int64_t now,
                                        std::int64_t paidUntil);
  static void SaveLastTimeStampSeconds();
  // The payment for `awaySeconds` at `production` atoms a second (wallet units); held at the
  // wallet's limit instead of wrapping.
  static int MoneyFor(std::int64_t awaySeconds, int production);
  // Runs the check with the production of the scene's production loop; calls `callback` with the
  // amount and the minutes away when there is something to pay.
  static void CheckOfflineMoneyEarning(const std::function<void(int, int)>& callback);
  // "00:30:00", or "1d. 02:05:00" from a day on.
  static std::string AwayText(int minuteCount);
};

}  // namespace vel
