// The preference store on disk: one SQLite file (WAL journal, synchronous=NORMAL). Every set is
// its own committed write, so a crash of the process loses nothing that was set. Automatic
// checkpoints are off on the game's connection; a background thread checkpoints instead, so no
// set stalls a frame. Reads come from an in-memory copy loaded at open. A file that cannot be
// opened or fails its integrity check is moved aside (never overwritten) and a fresh one started.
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

  bool IsOpen() const { return db_ != nullptr; }
  const std::string& FilePath() const { return path_; }
  // Where a damaged file was moved to at open (empty when none was).
  const std::string& MovedAsidePath() const { return movedAside_; }
  // Runs a checkpoint now (the background thread does this on its own).
  void Checkpoint();

  // $VELUNARA_DATA_DIR, else $XDG_DATA_HOME/velunara, else ~/.local/share/velunara.
  static std::string DefaultDataDir();

 protected:
  void Put(std::string_view key, Value v) override;

 private:
  bool Open();
  bool LoadAll();
  void MoveAside(const std::string& why);
  void CheckpointLoop();
  void Exec(const char* sql);

  std::string path_;
  std::string movedAside_;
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
