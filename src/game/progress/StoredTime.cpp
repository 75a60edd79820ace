// Stored times checked against the clock's limits (contract in StoredTime.h).
#include "game/progress/StoredTime.h"

#include <charconv>
#include <string>

#include "platform/device.h"
#include "platform/log.h"

namespace vel {

namespace {
// Turns stored timestamps into optional values, where an empty optional stands for a time that was
// never set. Seconds parses text and hands the number to CheckSeconds, while CheckMillis makes the
// matching range test for milliseconds. Empty text and zero are dropped silently; other rejected
// input is logged with its key.
void LogNever(std::string_view key, std::string_view value, const char* unit) {
  Log("StoredTime: the time stored under " + std::string(key) + " (" + std::string(value) + " " +
      unit + ") is outside the years 1970 to 9999; it is read as never set");
}
}  // namespace

std::optional<std::int64_t> StoredTime::Seconds(std::string_view text, std::string_view key) {
  if (text.empty() || text == "0") return std::nullopt;
  std::int64_t value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: for "12a" the parse succeeds with 12 but stops at the letter,
  // so the value is rejected.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    if (r.ec == std::errc::result_out_of_range) {
      LogNever(key, text, "s");
    } else {
      Log("StoredTime: the text stored under " + std::string(key) + " ('" + std::string(text) +
          "') is not a time; it is read as never set");
    }
    return std::nullopt;
  }
  return CheckSeconds(value, key);
}

std::optional<std::int64_t> StoredTime::CheckSeconds(std::int64_t seconds, std::string_view key) {
  if (seconds == 0) return std::nullopt;
  if (WallClockSecondsInRange(seconds)) return seconds;
  LogNever(key, std::to_string(seconds), "s");
  return std::nullopt;
}

std::optional<std::int64_t> StoredTime::CheckMillis(std::int64_t millis, std::string_view key) {
  if (millis == 0) return std::nullopt;
  if (WallClockInRange(millis)) return millis;
  LogNever(key, std::to_string(millis), "ms");
  return std::nullopt;
}

}  // namespace vel
