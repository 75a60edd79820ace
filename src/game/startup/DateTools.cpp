// Timestamps and calendar arithmetic on the device clock (proleptic Gregorian calendar).
#include "game/startup/DateTools.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/device.h"
#include "platform/log.h"

namespace vel {

namespace {

// Converts between ticks, calendar fields and text. FromParts and Split are the two directions of
// the calendar conversion, and both rest on the day-count helpers; the formatting and parsing
// functions are built on them. Local times are made by adding the device's zone offset to UTC
// ticks, so a local CalendarTime already contains the offset and must not get it twice. Parsing
// returns nullopt for refused text, and the text functions built on it turn that into an empty
// string.
constexpr std::int64_t kCalendarTicksPerSecond = CalendarTime::kTicksPerSecond;
constexpr std::int64_t kSecondsPerDay = 86400;
// Times beyond this many ticks either side of 1970 are refused, so sums and differences with the
// current time cannot overflow.
constexpr std::int64_t kTickLimit = INT64_MAX / 4;

// C++ division truncates towards zero, which would put times before 1970 in the wrong day. Here -1
// / 86400 gives -1 instead of 0, so for a positive b the remainder a - q * b stays within 0 to b -
// 1.
std::int64_t FloorQuotient(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// a / b rounded to the nearest whole number, ties to the even one (b > 0).
std::int64_t DivRoundHalfEven(std::int64_t a, std::int64_t b) {
  std::int64_t q = FloorQuotient(a, b);
  // Doubling the remainder compares it with one half without fractions. For 2500 / 1000, q is 2
  // and r2 is 1000, a tie, so the even 2 stays; 3500 / 1000 ties at 3 and goes up to 4.
  std::int64_t r2 = 2 * (a - q * b);
  if (r2 > b || (r2 == b && (q & 1) != 0)) ++q;
  return q;
}

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  const std::int64_t era = FloorQuotient(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 itself, era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = FloorQuotient(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. Day 1460 of an era is a 29
  // February: (1460 - 1) / 365 gives year 3, where plain division would already give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March = 0, so 10 and 11 are January and February, and the year line below adds
  // back the one that DaysFromCivil takes off.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::string Two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::int64_t LocalOffsetTicks(std::int64_t utcMillis) {
  // The offset is looked up for the given instant, so daylight saving follows the date. It is
  // widened before multiplying because a zone of +480 minutes is already 288,000,000,000 ticks,
  // beyond 32 bits.
  return static_cast<std::int64_t>(Device::Current().LocalOffsetMinutes(utcMillis)) * 60 *
         kCalendarTicksPerSecond;
}

}  // namespace

// Fields are not checked: an impossible date rolls over, so 31 February 2023 becomes 3 March.
// ParseLocalDateTime relies on this to detect such dates.
CalendarTime CalendarTime::FromParts(const Parts& p, DateTimeKind kind) {
  std::int64_t days =
      DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day));
  std::int64_t secs = days * kSecondsPerDay + p.hour * 3600 + p.minute * 60 + p.second;
  return {secs * kCalendarTicksPerSecond, kind};
}

CalendarTime::Parts CalendarTime::Split() const {
  // Fractions of a second are dropped downwards, before 1970 too: tick -1 splits into 1969-12-31
  // 23:59:59.
  std::int64_t secs = FloorQuotient(ticks, kCalendarTicksPerSecond);
  std::int64_t days = FloorQuotient(secs, kSecondsPerDay);
  std::int64_t rest = secs - days * kSecondsPerDay;
  Parts p;
  CivilFromDays(days, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

std::string CalendarTime::ShortDateText() const {
  Parts p = Split();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d", p.year);
  return Two(p.month) + "/" + Two(p.day) + "/" + buf;
}

std::string CalendarTime::LongTimeText() const {
  Parts p = Split();
  return Two(p.hour) + ":" + Two(p.minute) + ":" + Two(p.second);
}

std::string CalendarTime::ToText() const { return ShortDateText() + " " + LongTimeText(); }

std::int64_t DateTools::GetTimeStamp(bool isSeconds) {
  std::int64_t ms = Device::Current().UtcNowMillis();
  return isSeconds ? DivRoundHalfEven(ms, 1000) : ms;
}

std::int64_t DateTools::DateTimeToUnixTimestamp(const CalendarTime& time) {
  return DivRoundHalfEven(time.ticks, kCalendarTicksPerSecond);
}

CalendarTime DateTools::UnixTimestampToDateTime(const CalendarTime& target,
                                                std::int64_t timestamp) {
  return {timestamp * kCalendarTicksPerSecond, target.kind};
}

CalendarTime DateTools::LocalNow() {
  std::int64_t ms = Device::Current().UtcNowMillis();
  return {ms * 10'000 + LocalOffsetTicks(ms), DateTimeKind::Local};
}

std::optional<CalendarTime> DateTools::ParseTimestamp(const std::string& seconds) {
  // The text is read as a count of ticks with seven zeros appended, so it must be a whole number
  // whose tick count fits in 64 bits.
  std::string digits = seconds;
  // from_chars accepts a minus sign but no plus, so one leading plus is removed by hand.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  std::int64_t ticks = 0;
  // Seven zeros multiply the seconds by kTicksPerSecond inside the parse, so from_chars also
  // reports overflow. "12" becomes 120000000 ticks, and "1.5" is refused because parsing stops at
  // the point. A lone "-" would read as "-0000000", a valid zero, hence its own test below.
  std::string text = digits + "0000000";
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  bool wholeNumber = !digits.empty() && digits[0] != '+' && ec == std::errc() &&
                     end == text.data() + text.size() && digits != "-" && ticks > -kTickLimit &&
                     ticks < kTickLimit;
  if (!wholeNumber) {
    Log("DateTools: '" + seconds +
        "' is not a whole number of seconds since 1970; no date can be shown for it");
    return std::nullopt;
  }
  // Local time by the zone in force at that instant.
  std::int64_t utcMillis = ticks / 10'000;
  return CalendarTime{ticks + LocalOffsetTicks(utcMillis), DateTimeKind::Local};
}

std::string DateTools::FormatLocalDateTime(const CalendarTime& time) {
  CalendarTime::Parts p = time.Split();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return buf;
}

std::optional<CalendarTime> DateTools::ParseLocalDateTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Positions of the digits of "yyyy-MM-dd HH:mm:ss" and of its separators.
  auto number = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  CalendarTime::Parts p;
  // The length test has to stay first: the indexing after it, including that inside number, has no
  // bounds check of its own.
  bool ok = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
            text[13] == ':' && text[16] == ':' && number(0, 4, p.year) && number(5, 2, p.month) &&
            number(8, 2, p.day) && number(11, 2, p.hour) && number(14, 2, p.minute) &&
            number(17, 2, p.second);
  if (ok) {
    // A date that does not exist (31 February, month 13) comes back changed by the calendar.
    CalendarTime t = CalendarTime::FromParts(p, DateTimeKind::Local);
    CalendarTime::Parts back = t.Split();
    // Time fields need their own limits, because 23:59:60 or an hour of 24 would otherwise carry
    // over, and the date comparison alone misses a carry within the same day.
    ok = p.hour < 24 && p.minute < 60 && p.second < 60 && back.year == p.year &&
         back.month == p.month && back.day == p.day;
    if (ok) return t;
  }
  // Main thread only, like every other read of the stored times.
  static std::string lastRefused;
  if (lastRefused != text) {
    lastRefused = std::string(text);
    Log("DateTools: '" + lastRefused +
        "' is not a local time of the form yyyy-MM-dd HH:mm:ss; it counts as never");
  }
  return std::nullopt;
}

std::string DateTools::LocalNowText() { return FormatLocalDateTime(LocalNow()); }

std::int64_t DateTools::SecondsBetween(const CalendarTime& from, const CalendarTime& to) {
  return DivRoundHalfEven(to.ticks - from.ticks, kCalendarTicksPerSecond);
}

std::string DateTools::getCNTime(const std::string& time) {
  std::optional<CalendarTime> t = ParseTimestamp(time);
  if (!t) return {};
  LogDebug(t->ToText());
  std::string date = t->ShortDateText();  // MM/dd/yyyy
  std::string clock = t->LongTimeText();  // HH:mm:ss
  // The pieces are cut from zero-padded texts and keep their zeros, so 5 March, 14:07 comes out as
  // "03月05日 14时07分".
  size_t d = date.find('/'), c = clock.find(':');
  std::string month = date.substr(0, d);
  std::string day = date.substr(d + 1, date.find('/', d + 1) - d - 1);
  std::string hour = clock.substr(0, c);
  std::string minute = clock.substr(c + 1, clock.find(':', c + 1) - c - 1);
  return month + "月" + day + "日 " + hour + "时" + minute + "分";
}

// Tests run from the longest span down, and all but the one-second test are strict, so an exact
// boundary stays in the smaller unit: exactly one day reads "24小时前" and exactly seven days "7天前".
// Anything under a second, including a negative span from a time in the future, reads "1秒前".
std::string DateTools::AgoText(std::int64_t spanMillis) {
  constexpr std::int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute,
                         kDay = 24 * kHour;
  auto fmt = [](std::int64_t n, const char* unit) { return std::to_string(n) + unit; };
  if (spanMillis > 90 * kDay) return "3个月前";
  if (spanMillis > 60 * kDay) return "2个月前";
  if (spanMillis > 30 * kDay) return "1个月前";
  if (spanMillis > 14 * kDay) return "2周前";
  if (spanMillis > 7 * kDay) return "1周前";
  if (spanMillis > kDay) return fmt(spanMillis / kDay, "天前");
  if (spanMillis > kHour) return fmt(spanMillis / kHour, "小时前");
  if (spanMillis > kMinute) return fmt(spanMillis / kMinute, "分钟前");
  if (spanMillis >= kSecond) return fmt(spanMillis / kSecond, "秒前");
  return "1秒前";
}

std::string DateTools::DateStringFromNow(const std::string& dt) {
  std::optional<CalendarTime> t = ParseTimestamp(dt);
  if (!t) return {};
  std::int64_t spanTicks = LocalNow().ticks - t->ticks;
  // Both times are local ticks, and 10,000 ticks make one millisecond, the unit AgoText takes.
  return AgoText(FloorQuotient(spanTicks, 10'000));
}

}  // namespace vel
