// What the player is told about their saves: a record that was damaged and kept aside, a
// preference file or journal moved aside, a record restored from a backup, progress that cannot
// be written. Code that finds such a thing adds a notice. Notices about kept or restored data
// are stored at once (SAVE_NOTICES_PENDING), so one found in a run that ends before it is shown
// (a quit at the galaxy map, a crash) is shown in a later one; each is shown once, by the first
// screen that can show it, in any scene (SaveKeeper), and then forgotten.
#pragma once

#include <string>
#include <vector>

namespace vel {

class SaveNotices {
 public:
  // The stored queue: a JSON array of {"kind":K,"where":W}; absent when nothing is pending.
  static constexpr const char* SAVE_NOTICES_PENDING = "SAVE_NOTICES_PENDING";

  enum class Kind {
    kRecordKept,   // a saved record was unreadable or repaired; `where` is its backup key
    kFileKept,     // the preference file was damaged and moved; `where` is the kept file
    kCannotSave,   // progress is not reaching the disk; `where` is the store's file (this run)
    kJournalKept,  // the store's journal was damaged; `where` is the kept journal
    kRestored,     // a record was restored from a backup; `where` says which and from when
  };
  struct Notice {
    Kind kind;
    std::string where;
    bool operator==(const Notice&) const = default;
  };

  // Queues a notice unless the same one was queued or shown in this run.
  static void Add(Kind kind, const std::string& where);
  // The notices not yet shown, oldest first (those of earlier runs first); they count as shown
  // from now on and leave the store.
  static std::vector<Notice> TakePending();
  // True while a notice waits to be shown; reads no text, so a frame may ask.
  static bool HasPending();
  // Checks the preference store's state (a moved file or journal, kept rows, failing writes)
  // and queues what it finds.
  static void CheckStore();
  // Forgets the run's memory of what was shown (a new run, or a test); the store keeps its queue.
  static void Reset();
  // The localization term of a notice's text; "{0}" in it stands for `where`.
  static const char* Term(Kind kind);
};

}  // namespace vel
