// The save as one line of text a player can copy: every stored key with its type, compressed,
// with a checksum, in a versioned form ("VELUNARA-SAVE-1:" and Base64). Reading a code checks
// its form, version and checksum and gives its values as a store of their own, so nothing live
// changes until the caller has checked them too. White space inside a code is skipped (a code
// wrapped by a mail program still reads).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace vel {

class SaveCode {
 public:
  // The version of the codes this game writes; it reads this one and every older one.
  static constexpr int kVersion = 1;
  static constexpr const char* kPrefix = "VELUNARA-SAVE-";
  // No save comes near this; a code that claims more is refused before anything is unpacked.
  static constexpr std::uint32_t kMaxValuesBytes = 64u << 20;

  enum class Problem {
    kNone,
    kNotACode,  // no code of this game at all (empty, another text)
    kNewer,     // made by a newer version of the game
    kDamaged,   // truncated or changed on its way (the checksum or the packing fails)
  };
  struct Read {
    std::unique_ptr<PrefStore> values;  // null unless `problem` is kNone
    Problem problem = Problem::kNone;
    int version = 0;                 // as the code names it (0 when it names none)
    std::int64_t madeUtcMillis = 0;  // when the code was made
    std::string why;                 // for the log: what exactly is wrong
  };

  // The code of every value of `values`, made at `madeUtcMillis`.
  static std::string Write(const PrefStore& values, std::int64_t madeUtcMillis);
  static Read Parse(std::string_view code);
};

}  // namespace vel
