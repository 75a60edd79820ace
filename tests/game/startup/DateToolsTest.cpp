// Timestamps, calendar conversions and the two Chinese texts of a stored timestamp.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/startup/DateTools.h"
#include "platform/log.h"

namespace vel {
namespace {

// Checks the time helpers against a device whose clock and zone the test sets by hand. The device
// belongs to the engine, and the helpers that need the current time or the local zone read it from
// there, so changing utcMillis or offsetMinutes between two calls changes their result. Other
// helpers work purely on the values passed in and are checked with tables, mostly at the edges
// where rounding or wording switches.
class DateToolsTest : public ::testing::Test {
 protected:
  DateToolsTest() {
    auto d = std::make_unique<FixedDevice>();
    // Taken before the move gives the device to the engine; the pointer stays good as long as the
    // engine lives.
    device = d.get();
    engine = std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(d));
  }
  FixedDevice* device;
  std::unique_ptr<Engine> engine;
};

TEST_F(DateToolsTest, TimestampRoundsHalfSecondsToEven) {
  // A tie goes to the even second: 1000.5 gives 1000 but 1001.5 gives 1002, and below zero -0.5
  // gives 0 and -1.5 gives -2. One millisecond off the tie rounds to the nearer second.
  struct {
    std::int64_t millis, seconds;
  } cases[] = {{1000500, 1000}, {1001500, 1002}, {1000499, 1000}, {1000501, 1001},
               {0, 0},          {-500, 0},       {-1500, -2},     {1767225600000, 1767225600}};
  for (auto& c : cases) {
    device->utcMillis = c.millis;
    EXPECT_EQ(DateTools::GetTimeStamp(true), c.seconds) << c.millis;
    EXPECT_EQ(DateTools::GetTimeStamp(false), c.millis);
  }
}

TEST_F(DateToolsTest, CalendarConversionsKeepTheirKind) {
  CalendarTime t = CalendarTime::FromParts({2026, 3, 5, 14, 7, 9}, DateTimeKind::Local);
  // The clock reading is converted as it stands, with no shift for the zone, although its kind is
  // Local.
  EXPECT_EQ(DateTools::DateTimeToUnixTimestamp(t), 1772719629);
  EXPECT_EQ(t.ToText(), "03/05/2026 14:07:09");
  CalendarTime half{t.ticks + CalendarTime::kTicksPerSecond / 2, DateTimeKind::Utc};
  EXPECT_EQ(DateTools::DateTimeToUnixTimestamp(half), 1772719630);  // x.5 goes to the even one
  // One second later the value is 1772719630.5, whose even neighbour lies below, so the result
  // does not change.
  half.ticks += CalendarTime::kTicksPerSecond;
  EXPECT_EQ(DateTools::DateTimeToUnixTimestamp(half), 1772719630);
  // The seconds are added to the given start, and the result takes over the kind of that start.
  // Ticks of 0 stand for the beginning of 1970.
  CalendarTime back = DateTools::UnixTimestampToDateTime(CalendarTime{0, DateTimeKind::Utc},
                                                         951782400);  // leap day
  EXPECT_EQ(back.kind, DateTimeKind::Utc);
  CalendarTime::Parts p = back.Split();
  EXPECT_EQ(p.year, 2000);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  CalendarTime before1970 = CalendarTime::FromParts({1969, 12, 31, 23, 59, 59}, DateTimeKind::Utc);
  EXPECT_EQ(DateTools::DateTimeToUnixTimestamp(before1970), -1);
  EXPECT_EQ(before1970.ToText(), "12/31/1969 23:59:59");
}

TEST_F(DateToolsTest, ChineseCalendarTextUsesTheLocalZone) {
  device->offsetMinutes = 480;
  LogCapture log;
  // 2026-03-05 06:07:09 UTC is 14:07 in China.
  EXPECT_EQ(DateTools::getCNTime("1772690829"), "03月05日 14时07分");
  EXPECT_TRUE(log.Contains("03/05/2026 14:07:09"));
  // Five hours behind UTC, 06:07 becomes 01:07 on the same day.
  device->offsetMinutes = -300;
  EXPECT_EQ(DateTools::getCNTime("1772690829"), "03月05日 01时07分");
}

TEST_F(DateToolsTest, TimestampTextThatIsNotAWholeNumberFailsWithALogLine) {
  // Spaces, a lone or doubled sign, decimals and exponents are refused. So is the last entry,
  // which is all digits and would fit in 64 bits.
  for (const char* bad : {"", "12.5", "abc", "12 ", " 12", "1e9", "-", "++1", "99999999999999"}) {
    LogCapture log;
    EXPECT_FALSE(DateTools::ParseTimestamp(bad).has_value()) << "'" << bad << "'";
    EXPECT_EQ(DateTools::getCNTime(bad), "") << bad;
    EXPECT_EQ(DateTools::DateStringFromNow(bad), "") << bad;
    EXPECT_TRUE(log.Contains("is not a whole number of seconds")) << bad;
  }
  EXPECT_TRUE(DateTools::ParseTimestamp("-86400").has_value());
  EXPECT_TRUE(DateTools::ParseTimestamp("+5").has_value());
}

TEST_F(DateToolsTest, AgoTextTable) {
  constexpr std::int64_t s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
  // Spans are in milliseconds. A larger unit takes over only past its limit, so exactly one day is
  // still 24 hours and one millisecond more is 1 day. Units are cut, not rounded: a millisecond
  // short of 2 days reads as 1 day. Spans under a second, and negative ones, read as 1 second ago.
  struct {
    std::int64_t span;
    const char* text;
  } cases[] = {
      {90 * d + s, "3个月前"},  {90 * d, "2个月前"},  {60 * d + 1, "2个月前"},
      {60 * d, "1个月前"},      {31 * d, "1个月前"},  {30 * d, "2周前"},
      {14 * d + 1, "2周前"},    {14 * d, "1周前"},    {7 * d + s, "1周前"},
      {7 * d, "7天前"},         {2 * d - 1, "1天前"}, {d + 1, "1天前"},
      {d, "24小时前"},          {h + 1, "1小时前"},   {h, "60分钟前"},
      {m + 1, "1分钟前"},       {m, "60秒前"},        {s, "1秒前"},
      {59 * s + 999, "59秒前"}, {999, "1秒前"},       {0, "1秒前"},
      {-5 * d, "1秒前"},
  };
  for (auto& c : cases) EXPECT_EQ(DateTools::AgoText(c.span), c.text) << c.span;
}

TEST_F(DateToolsTest, DateStringFromNowMeasuresFromTheDeviceClock) {
  // The zone must not matter here, because an age is the distance between two instants.
  device->offsetMinutes = 480;
  device->utcMillis = 1767225600000;  // 2026-01-01T00:00:00Z
  const std::int64_t now = 1767225600;
  EXPECT_EQ(DateTools::DateStringFromNow(std::to_string(now - 7 * 86400)), "7天前");
  EXPECT_EQ(DateTools::DateStringFromNow(std::to_string(now - 90 * 86400 - 1)), "3个月前");
  EXPECT_EQ(DateTools::DateStringFromNow(std::to_string(now - 3 * 3600 - 5)), "3小时前");
  // A time ten minutes ahead gets the smallest text instead of a negative age.
  EXPECT_EQ(DateTools::DateStringFromNow(std::to_string(now + 600)), "1秒前");
  device->utcMillis += 999;
  EXPECT_EQ(DateTools::DateStringFromNow(std::to_string(now)), "1秒前");
}

TEST_F(DateToolsTest, LocalDateTimeTextRoundTripsAndRefusesOtherForms) {
  device->offsetMinutes = 480;
  device->utcMillis = 1772690829000;  // 2026-03-05 06:07:09 UTC, 14:07:09 in China
  EXPECT_EQ(DateTools::LocalNowText(), "2026-03-05 14:07:09");
  for (const char* text : {"2026-03-05 14:07:09", "2000-02-29 00:00:00", "1969-12-31 23:59:59",
                           "9999-12-31 23:59:59"}) {
    std::optional<CalendarTime> t = DateTools::ParseLocalDateTime(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->kind, DateTimeKind::Local);
    EXPECT_EQ(DateTools::FormatLocalDateTime(*t), text);
  }
  // The clock stands on a whole second, so nothing is lost in the text and the ticks match
  // exactly.
  EXPECT_EQ(DateTools::ParseLocalDateTime(DateTools::LocalNowText())->ticks,
            DateTools::LocalNow().ticks);

  LogCapture log;
  EXPECT_FALSE(DateTools::ParseLocalDateTime(""));
  EXPECT_TRUE(log.Lines().empty()) << "an empty text is never, not a fault";
  // Covers dates that do not exist (2026 is no leap year), hours, minutes and seconds one past
  // their range, and texts of the wrong shape, such as single digits, other separators, a trailing
  // space or a sign in place of a digit.
  for (const char* text :
       {"2026-02-29 10:00:00", "2026-13-01 10:00:00", "2026-03-05 24:00:00", "2026-03-05 10:60:00",
        "2026-03-05 10:00:60", "2026-3-5 10:00:00", "2026/03/05 10:00:00", "2026-03-05T10:00:00",
        "2026-03-05 10:00:00 ", "+026-03-05 10:00:00", "5", "1772690829"}) {
    EXPECT_FALSE(DateTools::ParseLocalDateTime(text)) << text;
  }
  EXPECT_TRUE(log.Contains("'2026-02-29 10:00:00' is not a local time of the form"));
  // A countdown reads the same damaged value every second: one line, not one a second.
  log.Clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(DateTools::ParseLocalDateTime("garbage"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DateToolsTest, SecondsBetweenRoundsToTheNearestWholeSecond) {
  CalendarTime from = *DateTools::ParseLocalDateTime("2026-03-05 10:00:00");
  const std::int64_t tps = CalendarTime::kTicksPerSecond;
  // Ties go to the even second here too: 0.5 gives 0 and 1.5 gives 2. The result is negative when
  // the second time is the earlier one.
  struct {
    std::int64_t ticks, seconds;
  } cases[] = {{1199 * tps + 4 * tps / 10, 1199},
               {1199 * tps + 6 * tps / 10, 1200},
               {tps / 2, 0},
               {3 * tps / 2, 2},
               {-300 * tps, -300},
               {0, 0}};
  for (auto& c : cases) {
    CalendarTime to{from.ticks + c.ticks, DateTimeKind::Local};
    EXPECT_EQ(DateTools::SecondsBetween(from, to), c.seconds) << c.ticks;
  }
}

}  // namespace
}  // namespace vel
