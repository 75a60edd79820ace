// The preference store on disk: one SQLite file (WAL journal, synchronous=NORMAL). Every set is
// its own committed write, so a crash of the process loses nothing that was set. Automatic
// checkpoints are off on the game's connection; a background thread checkpoints instead, so no
// set stalls a frame, and keep the journal below kWalLimitBytes. Reads come from an in-memory copy
// loaded at open; rows that cannot be read (a NULL key, an unknown kind) are skipped and logged,
// and the file is kept as it is.
//
// Opening, in order: a file in a folder (or a file) the game may not write is opened read-only
// and its values loaded, never moved; a file that cannot be opened, fails its integrity check or
// is a database of another shape is moved aside untouched (under a name no other kept file has)
// and a fresh one started; when even that fails, values live in memory for the run. A set that
// does not reach the disk returns false, keeps the value in memory and is told in `Status`.
#pragma once

#include <atomic>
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
  // Opens (or creates) the store at `path`; the folder is created when missing.
  explicit SqlitePrefStore(std::string path);
  ~SqlitePrefStore() override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  static constexpr long long kWalLimitBytes = 4 << 20;

  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const { return readOnly_; }
  PrefStoreStatus Status() const override;
  const std::string& FilePath() const { return path_; }
  // Where a damaged file was moved to at open (empty when none was).
  const std::string& MovedAsidePath() const { return movedAside_; }
  // Runs a checkpoint now (the background thread does this on its own); a journal above
  // kWalLimitBytes is truncated.
  void Checkpoint();
  // Caps the file at `pages` pages: sets beyond it fail as on a full disk.
  void SetPageLimit(int pages);

  // $VELUNARA_DATA_DIR, else $XDG_DATA_HOME/velunara, else ~/.local/share/velunara.
  static std::string DefaultDataDir();

 protected:
  bool Put(std::string_view key, Value v) override;

 private:
  enum class OpenResult { kOk, kDamaged, kCannotOpen };
  OpenResult Open();
  bool OpenReadOnly();
  void Close();
  bool LoadAll();
  bool HasOurShape();
  bool MoveAside(const std::string& why);
  void WriteFailed(const std::string& what);
  static void CheckpointOn(sqlite3* conn, const std::string& walPath);
  void CheckpointLoop();
  void Exec(const char* sql);

  std::string path_;
  std::string movedAside_;
  std::string writeError_;  // empty while writes reach the disk
  bool readOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::thread checkpointer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int writesSinceCheckpoint_ = 0;
};

}  // namespace vel
