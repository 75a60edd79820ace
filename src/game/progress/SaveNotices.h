// What the player is told about their saves: a record that was damaged and kept aside, a
// preference file moved aside, progress that cannot be written. Code that finds such a thing adds
// a notice; the main screen takes the pending ones and shows each once per run.
#pragma once

#include <string>
#include <vector>

namespace vel {

class SaveNotices {
 public:
  enum class Kind {
    kRecordKept,  // a saved record was unreadable or repaired; `where` is its backup key
    kFileKept,    // the preference file was damaged and moved; `where` is the kept file
    kCannotSave,  // progress is not reaching the disk; `where` is the store's file
  };
  struct Notice {
    Kind kind;
    std::string where;
    bool operator==(const Notice&) const = default;
  };

  // Queues a notice unless the same one was queued or shown in this run.
  static void Add(Kind kind, const std::string& where);
  // The notices not yet shown, oldest first; they count as shown from now on.
  static std::vector<Notice> TakePending();
  // Checks the preference store's state (a moved file, failing writes) and queues what it finds.
  static void CheckStore();
  // Forgets everything (a new run, or a test).
  static void Reset();
  // The localization term of a notice's text; "{0}" in it stands for `where`.
  static const char* Term(Kind kind);
};

}  // namespace vel
