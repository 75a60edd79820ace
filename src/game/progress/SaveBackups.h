// The player's backups as the game shows and uses them: when each was made, the galaxy and level
// of its progress record, and whether it passes the record's checks; restoring one (the current
// save is kept as a backup first); and taking a damaged record back from the newest backup that
// passes. Used by the start-up's automatic restore, the settings page and the command line
// (--list-backups, --restore-backup N); a saved state from elsewhere (an import) is checked the
// same way (Check).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vel {

class PrefStore;

class SaveBackups {
 public:
  struct Entry {
    size_t index = 0;  // 0 = the newest; the number shown is index + 1
    std::int64_t utcMillis = 0;
    std::string name;           // the backup's file, for messages
    std::string problem;        // empty when it reads and passes the checks
    int galaxy = 0, level = 0;  // of its progress record (0 when it has none)
  };

  // Every backup, newest first.
  static std::vector<Entry> List();
  // Why a saved state cannot be restored ("" when it can): its progress record, if it has one,
  // reads and passes the record's checks without a repair.
  static std::string Check(const PrefStore& values);
  // Restores backup `index` (as listed) after keeping the current save as a backup. False, with
  // `why`, when it does not pass Check or cannot be restored; nothing is changed then.
  static bool Restore(size_t index, std::string& why);
  // The text under `key` in the newest backup where `passes` accepts it; it is stored under
  // `key`, logged and told to the player (what and from when). None when no backup has one.
  static std::optional<std::string> RestoreRecordText(
      const char* key, const std::function<bool(const std::string&)>& passes);
  // "2027-01-02 07:40 UTC".
  static std::string DateText(std::int64_t utcMillis);
  // One line for the command line: "2  2027-01-02 07:40 UTC  galaxy 2  level 5".
  static std::string Line(const Entry& e);
};

}  // namespace vel
