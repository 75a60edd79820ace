// Reading a time the game stored (a timestamp text, a login day): a value that is missing, not a
// whole number, or outside years 1970 to 9999 is "never", with a log line naming the key, so no
// later "now - then" or date arithmetic on it can overflow. Shared by every feature that stores
// a time (offline earnings, check-in, achievements).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vel {

class StoredTime {
 public:
  // Whole seconds since 1970 in `text`, stored under `key`; none for "never". Empty text and "0"
  // are "never" without a log line (no time stored yet).
  static std::optional<std::int64_t> Seconds(std::string_view text, std::string_view key);
  // The same for a value already read as a number (seconds or milliseconds since 1970).
  static std::optional<std::int64_t> CheckSeconds(std::int64_t seconds, std::string_view key);
  static std::optional<std::int64_t> CheckMillis(std::int64_t millis, std::string_view key);
};

}  // namespace vel
