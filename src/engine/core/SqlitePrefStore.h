// The preference store on disk: one SQLite file (WAL journal, synchronous=NORMAL). Every set is
// its own committed write, so a crash of the process loses nothing that was set. The game's one
// connection holds the file for the whole run (exclusive locking, the journal's index in its own
// memory), so a set costs the journal writes and no lock calls. Automatic checkpoints are off; a
// background thread checkpoints on the same connection in pauses between sets (see kQuietTime;
// a stream of sets waits for one only past kWalHardLimitBytes), and cuts the journal back to
// kWalLimitBytes. Reads come from an in-memory copy loaded at open. A row that cannot be read (a
// NULL key, an unknown kind, a value of another type than its kind) is renamed to a key of its
// own ("KEY_UNREADABLE", never read again), so a new value under its key never overwrites it; an
// int outside 32 bits is read as the nearest 32-bit value and its original kept as text under
// "KEY_UNREADABLE". Both are logged and listed in `Status`.
//
// The journal: before opening, a journal that is not a regular file is moved aside, and one whose
// frames fail their checksums part-way (SQLite would drop the sets after the damage without a
// word) is copied aside; both are logged and told in `Status`. When the file does not open with
// its journal beside it, the journal is moved aside and the file tried alone, so an intact file
// is never moved aside for its journal's fault.
//
// Backups: at open (when the file holds anything) and whenever the game asks (every hour of
// play), unless the newest backup already holds the same values, SQLite's online backup copies the
// whole store through the game's own connection (never a file copy of a live database) to
// "prefs.db.backup-<UTC time>" beside it; the newest kBackupCount are kept. A restore reads the
// chosen copy, keeps the current values as a new backup, then replaces every row in one
// transaction.
//
// A second copy of the game finds the file held: it loads the last checkpointed values
// read-only, says so in the log and in `Status`, and saves nothing, so it never writes beside
// the first one.
//
// Opening, in order: a file in a folder (or a file) the game may not write is opened read-only
// and its values loaded, never moved; a file that cannot be opened, fails its integrity check, is
// empty (0 bytes: a save that was there is gone) or is a database of another shape (one table
// "prefs" with "key" its primary key, "kind" and "value") is moved aside untouched (under a name no
// other kept file has) and a fresh one started; when even that fails, values live in memory for the
// run. A set that does not reach the disk returns false, keeps the value in memory and is told in
// `Status`.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vel {

class SqlitePrefStore : public MemoryPrefStore {
 public:
  // Opens (or creates) the store at `path`; the folder is created when missing. With
  // `backupAtOpen` false no launch backup is made (a run that lists or restores backups must not
  // rotate one out).
  explicit SqlitePrefStore(std::string path, bool backupAtOpen = true);
  ~SqlitePrefStore() override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool MakeBackup() override;
  std::vector<PrefBackup> Backups() const override;
  std::unique_ptr<PrefStore> OpenBackup(size_t n) const override;
  static constexpr const char* kBackupInfix = ".backup-";

  static constexpr long long kWalLimitBytes = 4 << 20;
  // When the background thread checkpoints: once writes have paused for kQuietTime; once the
  // journal is past kWalLimitBytes, at a pause of kShortPause (a gap between frames); past
  // kWalHardLimitBytes (only a long unbroken stream of sets gets there), at once.
  static constexpr std::chrono::milliseconds kQuietTime{100};
  static constexpr std::chrono::milliseconds kShortPause{8};
  static constexpr long long kWalHardLimitBytes = 128LL << 20;

  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const { return readOnly_; }
  PrefStoreStatus Status() const override;
  const std::string& FilePath() const { return path_; }
  // Where a damaged file was moved to at open (empty when none was).
  const std::string& MovedAsidePath() const { return movedAside_; }
  // Where a damaged journal was kept at open (empty when none was).
  const std::string& KeptJournalPath() const { return keptJournal_; }
  // The suffix of the key an unreadable row is kept under.
  static constexpr const char* kUnreadableSuffix = "_UNREADABLE";
  // True for a key that a kept row was renamed to.
  static bool IsKeptRowKey(std::string_view key);
  // Whether the journal at `walPath` loses sets: its header is damaged, or a frame of the
  // journal's current run fails its checksum with more frames of that run after it (a frame
  // torn by a crash is the last one of its run, and its set was never acknowledged).
  static bool JournalIsDamaged(const std::string& walPath, std::string& why);
  // Runs a checkpoint now (the background thread does this on its own) and cuts the journal
  // back to kWalLimitBytes. Safe from any thread.
  void Checkpoint();
  // Caps the file at `pages` pages: sets beyond it fail as on a full disk.
  void SetPageLimit(int pages);

  // $VELUNARA_DATA_DIR, else $XDG_DATA_HOME/velunara, else ~/.local/share/velunara.
  static std::string DefaultDataDir();

 protected:
  bool Put(std::string_view key, Value v) override;
  bool ReplaceAll(std::map<std::string, Value, std::less<>> values) override;

 private:
  enum class OpenResult { kOk, kDamaged, kCannotOpen, kInUse };
  OpenResult Open();
  bool OpenReadOnly();
  void Close();
  bool LoadAll(bool canWrite);
  // Reads every readable row of `db` into `out`; unreadable rows and ints past 32 bits are
  // listed for the caller.
  static bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out,
                       std::vector<std::pair<std::string, long long>>* unreadable,
                       std::vector<std::pair<std::string, long long>>* outOfRange, bool* hasRowid);
  bool BindValue(sqlite3_stmt* stmt, std::string_view key, const Value& v);
  void KeepRows(const std::vector<std::pair<std::string, long long>>& unreadable,
                const std::vector<std::pair<std::string, long long>>& outOfRange, bool hasRowid);
  void CheckJournal();
  bool MoveJournalAside(const std::string& why);
  bool HasOurShape();
  bool MoveAside(const std::string& why);
  void WriteFailed(const std::string& what);
  void CheckpointLocked();
  std::chrono::steady_clock::time_point CheckpointDue() const;
  void CheckpointLoop();
  static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
  void Exec(const char* sql);

  std::string path_;
  std::string movedAside_;
  std::string keptJournal_;
  std::vector<std::string> keptRows_;
  std::string writeError_;  // empty while writes reach the disk
  bool readOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::thread checkpointer_;
  std::mutex mutex_;  // the connection: every write, and the checkpoint
  // The background thread waits on `wake_` under `wakeMutex_` and reads the journal's state
  // without `mutex_`, so its wake-ups never hold up a set.
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> dirty_{false};          // written since the last checkpoint
  std::atomic<long long> journalBytes_{0};  // the journal's length after the last write
  std::atomic<std::chrono::steady_clock::rep> lastWrite_{0};
  long long frameBytes_ = 4096 + 24;
};

}  // namespace vel
