// Stored times outside the clock's years read as never, with a log line, so no "now - then" on
// them can overflow.
#include <gtest/gtest.h>

#include "game/progress/StoredTime.h"
#include "platform/log.h"

namespace vel {
namespace {

TEST(StoredTimeTest, TimesOutsideTheYears1970To9999ReadAsNever) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
    bool logged;
  } cases[] = {
      {"1797933600", 1797933600, false},
      {"253402300799", 253402300799, false},  // 9999-12-31T23:59:59Z
      {"", std::nullopt, false},              // none stored yet
      {"0", std::nullopt, false},
      {"253402300800", std::nullopt, true},  // year 10000
      {"-1", std::nullopt, true},
      {"-9223372036854775808", std::nullopt, true},
      {"99999999999999999999", std::nullopt, true},
      {"12ab", std::nullopt, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(StoredTime::Seconds(c.text, "last_open_timestamp"), c.expected) << c.text;
    EXPECT_EQ(log.Contains("last_open_timestamp"), c.logged) << c.text;
  }
  LogCapture log;
  EXPECT_EQ(StoredTime::CheckMillis(253402300799999, "K"), 253402300799999);
  EXPECT_EQ(StoredTime::CheckMillis(253402300800000, "K"), std::nullopt);
  EXPECT_EQ(StoredTime::CheckSeconds(-5, "K"), std::nullopt);
}

}  // namespace
}  // namespace vel
