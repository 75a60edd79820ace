// SQLite preference store (contract in SqlitePrefStore.h).
#include "engine/core/SqlitePrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/log.h"

namespace vel {

namespace fs = std::filesystem;

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

std::string SqlitePrefStore::DefaultDataDir() {
  if (const char* d = std::getenv("VELUNARA_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/velunara";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.local/share/velunara";
  return ".velunara";
}

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (!Open()) {
    MoveAside("it could not be opened or read");
    if (!Open())
      Log("Prefs: cannot create '" + path_ +
          "'; preferences are kept in memory only for this run (check the folder's permissions)");
  }
  if (db_) checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqlitePrefStore::~SqlitePrefStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  if (db_) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(db_);
  }
}

void SqlitePrefStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log(std::string("Prefs: '") + sql + "' failed on " + path_ + ": " + (err ? err : "?"));
    sqlite3_free(err);
  }
}

bool SqlitePrefStore::Open() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  auto fail = [this] {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  };
  // A damaged file shows itself here: the journal switch, the check or the table read fails.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return fail();
  Exec("PRAGMA synchronous=NORMAL");
  sqlite3_wal_autocheckpoint(db_, 0);
  if (sqlite3_exec(db_,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                   "NOT NULL, value)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove_, nullptr) !=
          SQLITE_OK)
    return fail();
  if (!LoadAll()) return fail();
  return true;
}

bool SqlitePrefStore::LoadAll() {
  values_.clear();
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    int kind = sqlite3_column_int(q, 1);
    if (kind == kInt)
      values_[key] = sqlite3_column_int(q, 2);
    else if (kind == kFloat)
      values_[key] = static_cast<float>(sqlite3_column_double(q, 2));
    else {
      const unsigned char* t = sqlite3_column_text(q, 2);
      int n = sqlite3_column_bytes(q, 2);
      values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

void SqlitePrefStore::MoveAside(const std::string& why) {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string target = path_ + ".damaged-" + Stamp();
  fs::rename(path_, target, ec);
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
  movedAside_ = target;
  Log("Prefs: the preference file '" + path_ + "' was moved aside to '" + target + "' because " +
      why + "; starting a fresh one (the old file is kept for recovery)");
}

void SqlitePrefStore::Put(std::string_view key, Value v) {
  MemoryPrefStore::Put(key, v);
  if (!db_) return;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    auto& s = std::get<std::string>(v);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    Log("Prefs: could not write '" + std::string(key) + "' to " + path_ + ": " +
        sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
  std::lock_guard lock(mutex_);
  if (++writesSinceCheckpoint_ >= 256) wake_.notify_one();
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  MemoryPrefStore::DeleteKey(key);
  if (!db_) return;
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void SqlitePrefStore::DeleteAll() {
  MemoryPrefStore::DeleteAll();
  if (db_) Exec("DELETE FROM prefs");
}

void SqlitePrefStore::Checkpoint() {
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefStore::CheckpointLoop() {
  // Its own connection: a checkpoint copies pages from the journal while the game keeps writing.
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (conn) sqlite3_close(conn);
    return;
  }
  sqlite3_busy_timeout(conn, 100);
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::seconds(2));
    if (stopping_ || writesSinceCheckpoint_ == 0) continue;
    writesSinceCheckpoint_ = 0;
    lock.unlock();
    sqlite3_wal_checkpoint_v2(conn, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
  sqlite3_close(conn);
}

}  // namespace vel
