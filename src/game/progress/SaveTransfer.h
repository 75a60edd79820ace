// Moving a save between machines: the whole save as one text code (SaveCode) to copy, and a code
// taken in. A code is checked before anything changes: its form, version and checksum, the kind
// of every value the game reads with a fixed type, and the progress record's own checks (the
// same as a backup's, SaveBackups::Check). A good code first keeps the current save as a
// backup, then replaces it; a refused one changes nothing, and the log says why. Used by the
// settings page (through the clipboard) and the command line (--export-save, --import-save).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

class PrefStore;

class SaveTransfer {
 public:
  enum class Outcome {
    kImported,    // the save is replaced (the old one is the newest backup)
    kReady,       // Check only: the code would be taken
    kEmpty,       // nothing was given (an empty clipboard or file)
    kNotACode,    // a text that is no save code of this game
    kNewer,       // a code from a newer version of the game
    kDamaged,     // a code cut short or changed on its way
    kRefused,     // a code that reads but whose values break the save's rules
    kCannotSave,  // the current save could not be kept, or the new one written
  };
  struct Result {
    Outcome outcome = Outcome::kEmpty;
    std::string why;  // for the log, in English: what exactly is wrong
    int version = 0;  // of the code, when it names one
    std::int64_t madeUtcMillis = 0;
  };

  // The code of the running game's save, made now.
  static std::string Export();
  // Reads and checks `code`; changes nothing.
  static Result Check(std::string_view code);
  // Check, and when the code is good keeps the current save as a backup and replaces it.
  static Result Import(std::string_view code);
  // Why a save read from a code cannot be taken ("" when it can).
  static std::string CheckValues(const PrefStore& values);
  // The localization term telling the player an outcome; "{0}" in it stands for the code's
  // version (kNewer) or its date (kReady, kImported).
  static const char* Term(Outcome outcome);
};

}  // namespace vel
