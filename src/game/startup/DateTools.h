// Wall-clock helpers: Unix timestamps of the current time, conversions between timestamps and
// calendar times, and two Chinese-language texts of a stored timestamp ("3月5日 14时07分",
// "2天前"). Everything reads the device clock and zone, so tests set them by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar time: 100-nanosecond ticks since 1970-01-01 00:00:00 read on its own clock (UTC,
// local or unspecified). Differences of two times of the same kind are plain tick differences.
struct CalendarTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  struct Parts {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };
  static CalendarTime FromParts(const Parts& p, DateTimeKind kind);
  Parts Split() const;
  // Invariant-culture texts: short date "MM/dd/yyyy", long time "HH:mm:ss", and both.
  std::string ShortDateText() const;
  std::string LongTimeText() const;
  std::string ToText() const;
};

class DateTools {
 public:
  // Now minus 1970-01-01 00:00:00 UTC in seconds (isSeconds) or milliseconds, rounded to the
  // nearest whole number, ties to even.
  static std::int64_t GetTimeStamp(bool isSeconds);
  // The time minus 1970-01-01 00:00:00 of the same kind, in seconds, rounded as above.
  static std::int64_t DateTimeToUnixTimestamp(const CalendarTime& time);
  // 1970-01-01 00:00:00 of the target's kind plus `timestamp` seconds.
  static CalendarTime UnixTimestampToDateTime(const CalendarTime& target, std::int64_t timestamp);
  // The device's current local time.
  static CalendarTime LocalNow();
  // The local calendar time of a timestamp string of whole seconds since 1970 (UTC); none,
  // with a log line, when the text is not a whole decimal number or is out of range.
  static std::optional<CalendarTime> ParseTimestamp(const std::string& seconds);

  // The stored form of a local time, "yyyy-MM-dd HH:mm:ss" (the wheels' last free spin, the
  // check-in's last day), and back. The parse takes exactly that form of a real date and time;
  // anything else is none. An empty text is "never" and says nothing; any other refused text is
  // logged, once while the same text keeps coming (a countdown reads it every second).
  static std::string FormatLocalDateTime(const CalendarTime& time);
  static std::optional<CalendarTime> ParseLocalDateTime(std::string_view text);
  // The current local time in the stored form.
  static std::string LocalNowText();
  // to − from in whole seconds, rounded to the nearest, ties to even (times of one kind).
  static std::int64_t SecondsBetween(const CalendarTime& from, const CalendarTime& to);

  // "月日 时分" text of a timestamp string in local time; empty when the text does not parse.
  static std::string getCNTime(const std::string& time);
  // How long ago a timestamp string was ("5分钟前", "2周前"); empty when it does not parse.
  static std::string DateStringFromNow(const std::string& dt);
  // The same rules for a span in milliseconds (now minus the time).
  static std::string AgoText(std::int64_t spanMillis);
};

}  // namespace vel
