// SQLite preference store (contract in SqlitePrefStore.h).
#include "engine/core/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/log.h"

namespace vel {

namespace fs = std::filesystem;

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// UTC date and time with milliseconds, for the names of kept files.
std::string Stamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[48];
  size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, "-%03lld", ms);
  return buf;
}

// The file as an SQLite URI (file:...?immutable=1 needs the URI form).
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

bool QuickCheckPasses(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  return ok;
}
}  // namespace

std::string SqlitePrefStore::DefaultDataDir() {
  if (const char* d = std::getenv("VELUNARA_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/velunara";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.local/share/velunara";
  return ".velunara";
}

SqlitePrefStore::SqlitePrefStore(std::string path, bool backupAtOpen) : path_(std::move(path)) {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  bool exists = fs::exists(path_, ec);
  if (exists && (access(path_.c_str(), W_OK) != 0 || access(FolderOf(path_).c_str(), W_OK) != 0)) {
    // Never move or change a file the game may not write: load what it holds.
    writeError_ = "the file or its folder is not writable";
    if (OpenReadOnly())
      Log("Prefs: '" + path_ + "' cannot be written (" + writeError_ +
          "); its values are loaded read-only and nothing set in this run is saved");
    else
      Log("Prefs: '" + path_ + "' cannot be written (" + writeError_ +
          ") and cannot be read either; it is left as it is and preferences are kept in memory "
          "only for this run");
    return;
  }
  CheckJournal();
  // An empty file would open as a new store: the save that was in it is gone, so it is kept
  // and told like any damage (unless its journal holds everything, as after a first run).
  std::error_code sizeEc;
  bool emptyFile = exists && fs::is_regular_file(path_, sizeEc) &&
                   fs::file_size(path_, sizeEc) == 0 && !sizeEc &&
                   !(fs::exists(path_ + "-wal", ec) && fs::file_size(path_ + "-wal", ec) > 0);
  OpenResult r = emptyFile ? OpenResult::kDamaged : Open();
  if ((r == OpenResult::kDamaged || r == OpenResult::kCannotOpen) && !emptyFile &&
      fs::exists(path_ + "-wal", ec) &&
      MoveJournalAside("the file does not open with it beside it")) {
    // The journal's fault, not the file's: the file alone may open.
    r = Open();
  }
  if (r == OpenResult::kInUse) {
    // Another copy of the game holds the file: never write beside it, never move it.
    writeError_ = "another copy of the game is using it";
    if (OpenReadOnly())
      Log("Prefs: '" + path_ +
          "' is in use by another copy of the game; its last saved values "
          "are loaded read-only and nothing set in this run is saved (close the other copy to "
          "play on with saving)");
    else
      Log("Prefs: '" + path_ +
          "' is in use by another copy of the game and cannot be read; it "
          "is left as it is and preferences are kept in memory only for this run");
    return;
  }
  if (r != OpenResult::kOk) {
    bool fresh = true;
    if (fs::exists(path_, ec))
      fresh = MoveAside(emptyFile                   ? "it is empty (0 bytes)"
                        : r == OpenResult::kDamaged ? "it is damaged or not a preference file"
                                                    : "it could not be opened or read");
    if (!fresh || Open() != OpenResult::kOk) {
      if (writeError_.empty()) writeError_ = "the file cannot be created";
      if (fresh)
        Log("Prefs: cannot create '" + path_ +
            "'; preferences are kept in memory only for this run (check the folder's "
            "permissions)");
    }
  }
  // A backup at every launch that has something to keep.
  if (backupAtOpen && db_ && !values_.empty()) MakeBackup();
  if (db_) checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqlitePrefStore::~SqlitePrefStore() {
  {
    std::lock_guard lock(wakeMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
  if (db_ && !readOnly_)
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  Close();
}

PrefStoreStatus SqlitePrefStore::Status() const {
  PrefStoreStatus s;
  s.movedAsidePath = movedAside_;
  s.writeError = writeError_;
  s.filePath = path_;
  s.keptJournalPath = keptJournal_;
  s.keptRows = keptRows_;
  return s;
}

void SqlitePrefStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log(std::string("Prefs: '") + sql + "' failed on " + path_ + ": " + (err ? err : "?"));
    sqlite3_free(err);
  }
}

void SqlitePrefStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefStore::HasOurShape() {
  // Either nothing yet, or exactly the one table this store creates.
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' "
                         "ESCAPE '\\'",
                         -1, &q, nullptr) != SQLITE_OK)
    return false;
  int entries = 0;
  bool prefsTable = false;
  while (sqlite3_step(q) == SQLITE_ROW) {
    ++entries;
    auto text = [q](int c) {
      const unsigned char* t = sqlite3_column_text(q, c);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    prefsTable = prefsTable || (text(0) == "table" && text(1) == "prefs");
  }
  sqlite3_finalize(q);
  if (entries == 0) return true;
  if (entries != 1 || !prefsTable) return false;
  // Each column with its place in the primary key: without "key" as the key, every set would
  // add a row instead of replacing one.
  std::vector<std::string> columns;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &q, nullptr) != SQLITE_OK)
    return false;
  while (sqlite3_step(q) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(q, 1);
    columns.emplace_back(std::string(t ? reinterpret_cast<const char*>(t) : "") + ":" +
                         std::to_string(sqlite3_column_int(q, 5)));
  }
  sqlite3_finalize(q);
  return columns == std::vector<std::string>{"key:1", "kind:0", "value:0"};
}

SqlitePrefStore::OpenResult SqlitePrefStore::Open() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Close();
    return OpenResult::kCannotOpen;
  }
  // Long enough for a copy of the game that is still closing to let go of the file.
  sqlite3_busy_timeout(db_, 1000);
  // A step that fails because another process holds the file says nothing about the file.
  auto failed = [this] {
    int code = sqlite3_errcode(db_);
    Close();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? OpenResult::kInUse : OpenResult::kDamaged;
  };
  // Set before the first read: the connection then holds the file's lock for the whole run and
  // keeps the journal's index in its own memory, so a set takes no lock and touches no shared
  // memory file.
  Exec("PRAGMA locking_mode=EXCLUSIVE");
  // Checked before anything is changed, so a file that is not ours is moved aside untouched.
  if (!QuickCheckPasses(db_)) return failed();
  if (!HasOurShape()) {
    Close();
    return OpenResult::kDamaged;
  }
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  Exec("PRAGMA synchronous=NORMAL");
  Exec(("PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes)).c_str());
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(db_, &SqlitePrefStore::OnCommit, this);
  // Without a rowid the key is the table's own b-tree, so a set changes one page, not two (files
  // made before keep their rowid table; both shapes are read and written alike).
  if (sqlite3_exec(db_,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                   "NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove_, nullptr) !=
          SQLITE_OK ||
      !LoadAll(true))
    return failed();
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    frameBytes_ = sqlite3_column_int(q, 0) + 24;
  sqlite3_finalize(q);
  // The first write of a run creates the journal and flushes its header and folder: done here,
  // with a write that changes nothing, so the game's first set costs what any other does.
  Exec("PRAGMA user_version=user_version");
  return OpenResult::kOk;
}

bool SqlitePrefStore::OpenReadOnly() {
  // A journal left beside the file needs its side files; without them only the file itself can
  // be read (immutable), which is still better than starting as a new player.
  for (bool immutable : {false, true}) {
    std::string uri = FileUri(path_, immutable ? "immutable=1" : "mode=ro");
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        QuickCheckPasses(db_) && HasOurShape() && LoadAll(false)) {
      readOnly_ = true;
      return true;
    }
    Close();
  }
  return false;
}

bool SqlitePrefStore::IsKeptRowKey(std::string_view key) {
  std::string_view suffix = kUnreadableSuffix;
  size_t at = key.rfind(suffix);
  if (at == std::string_view::npos) return false;
  std::string_view rest = key.substr(at + suffix.size());
  if (rest.empty()) return true;
  return rest.size() > 1 && rest[0] == '_' &&
         rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

bool SqlitePrefStore::ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out,
                               std::vector<std::pair<std::string, long long>>* unreadable,
                               std::vector<std::pair<std::string, long long>>* outOfRange,
                               bool* hasRowidOut) {
  // Older files have a rowid, through which a row with no key can still be renamed.
  bool hasRowid = true;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value, rowid FROM prefs", -1, &q, nullptr) !=
      SQLITE_OK) {
    hasRowid = false;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) != SQLITE_OK)
      return false;
  }
  if (hasRowidOut) *hasRowidOut = hasRowid;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    std::string key = k ? std::string(reinterpret_cast<const char*>(k),
                                      static_cast<size_t>(sqlite3_column_bytes(q, 0)))
                        : std::string();
    long long kind = sqlite3_column_int64(q, 1);
    int kindType = sqlite3_column_type(q, 1), valueType = sqlite3_column_type(q, 2);
    // A kind must be one of ours and match what the value holds: one flipped bit in the kind of
    // a text makes it an "int" holding text, which must not read as a missing key.
    bool readable =
        k && kindType == SQLITE_INTEGER &&
        ((kind == kInt && valueType == SQLITE_INTEGER) ||
         (kind == kFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) ||
         (kind == kString && valueType == SQLITE_TEXT));
    if (!readable) {
      // A row kept in an earlier run stays as it is, and was told then.
      if (unreadable && (!k || !IsKeptRowKey(key)))
        unreadable->emplace_back(key, hasRowid ? sqlite3_column_int64(q, 3) : 0);
      continue;
    }
    if (kind == kInt) {
      long long v = sqlite3_column_int64(q, 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        if (outOfRange) outOfRange->emplace_back(key, v);
        v = v < INT32_MIN ? INT32_MIN : INT32_MAX;
      }
      out[key] = static_cast<int>(v);
    } else if (kind == kFloat) {
      out[key] = static_cast<float>(sqlite3_column_double(q, 2));
    } else {
      const unsigned char* t = sqlite3_column_text(q, 2);
      int n = sqlite3_column_bytes(q, 2);
      out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

bool SqlitePrefStore::LoadAll(bool canWrite) {
  values_.clear();
  keptRows_.clear();
  // Unreadable rows (key or "", rowid) and ints outside 32 bits (key, the stored value).
  std::vector<std::pair<std::string, long long>> unreadable, outOfRange;
  bool hasRowid = false;
  if (!ReadRows(db_, values_, &unreadable, &outOfRange, &hasRowid)) return false;
  if (!unreadable.empty() || !outOfRange.empty()) {
    if (canWrite) {
      KeepRows(unreadable, outOfRange, hasRowid);
    } else {
      Log("Prefs: " + std::to_string(unreadable.size() + outOfRange.size()) + " row(s) of '" +
          path_ +
          "' could not be read as they are; the file is read-only, so they are left as "
          "they are");
    }
  }
  return true;
}

void SqlitePrefStore::KeepRows(const std::vector<std::pair<std::string, long long>>& unreadable,
                               const std::vector<std::pair<std::string, long long>>& outOfRange,
                               bool hasRowid) {
  // Every key in the file, so a kept row never takes a key that is in use.
  std::set<std::string, std::less<>> taken;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs WHERE key IS NOT NULL", -1, &q, nullptr) ==
      SQLITE_OK)
    while (sqlite3_step(q) == SQLITE_ROW)
      taken.emplace(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
  sqlite3_finalize(q);
  auto freeKey = [&taken](const std::string& key) {
    std::string base = (key.empty() ? std::string("UNREADABLE_ROW") : key) + kUnreadableSuffix;
    std::string k = base;
    for (int n = 2; taken.count(k); ++n) k = base + "_" + std::to_string(n);
    taken.insert(k);
    return k;
  };
  for (const auto& [key, rowid] : unreadable) {
    std::string kept = freeKey(key);
    const char* sql = hasRowid ? "UPDATE prefs SET key = ?1 WHERE rowid = ?2"
                               : "UPDATE prefs SET key = ?1 WHERE key = ?3";
    bool ok = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(q, 1, kept.data(), static_cast<int>(kept.size()), SQLITE_TRANSIENT);
      if (hasRowid)
        sqlite3_bind_int64(q, 2, rowid);
      else
        sqlite3_bind_text(q, 3, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(q) == SQLITE_DONE;
    }
    sqlite3_finalize(q);
    std::string what = key.empty() ? "a row with no key" : "the row of '" + key + "'";
    if (!ok) {
      Log("Prefs: " + what + " in '" + path_ +
          "' cannot be read (an unknown kind of value, or a "
          "value of another kind) and could not be renamed aside (" +
          sqlite3_errmsg(db_) + "); it is left as it is");
      continue;
    }
    keptRows_.push_back(kept);
    Log("Prefs: " + what + " in '" + path_ +
        "' cannot be read (an unknown kind of value, or a "
        "value of another kind); it is kept unchanged under '" +
        kept + "' and the game goes on as if it were not set");
  }
  for (const auto& [key, value] : outOfRange) {
    std::string kept = freeKey(key), text = std::to_string(value);
    bool ok = sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, kind, value) VALUES (?, 2, ?)", -1,
                                 &q, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(q, 1, kept.data(), static_cast<int>(kept.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(q, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(q) == SQLITE_DONE;
    }
    sqlite3_finalize(q);
    int read = std::get<int>(values_[key]);
    if (ok) {
      values_[kept] = text;
      keptRows_.push_back(kept);
    }
    Log("Prefs: the int '" + key + "' in '" + path_ + "' holds " + text +
        ", outside 32 bits; it reads as " + std::to_string(read) +
        (ok ? " and the stored value is kept as text under '" + kept + "'"
            : " (the stored value could not be kept aside: " + std::string(sqlite3_errmsg(db_)) +
                  ")"));
  }
}

namespace {
std::uint32_t Word(const unsigned char* p, bool bigEndian) {
  return bigEndian ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                      std::uint32_t(p[2]) << 8 | p[3])
                   : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[1]) << 8 | p[0]);
}

// The journal's running checksum over `n` bytes (a multiple of 8), continued from s[0], s[1].
void WalChecksum(const unsigned char* p, size_t n, bool bigEndian, std::uint32_t s[2]) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    s[0] += Word(p + i, bigEndian) + s[1];
    s[1] += Word(p + i + 4, bigEndian) + s[0];
  }
}
}  // namespace

bool SqlitePrefStore::JournalIsDamaged(const std::string& walPath, std::string& why) {
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> wal((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (wal.empty()) return false;
  if (wal.size() < 32) {
    why = "its header is cut short";
    return true;
  }
  std::uint32_t magic = Word(wal.data(), true);
  bool bigEndian = magic == 0x377f0683;
  std::uint32_t pageSize = Word(wal.data() + 8, true);
  std::uint32_t sum[2] = {0, 0};
  WalChecksum(wal.data(), 24, bigEndian, sum);
  if ((magic & ~1u) != 0x377f0682 || Word(wal.data() + 4, true) != 3007000 || pageSize < 512 ||
      pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 ||
      sum[0] != Word(wal.data() + 24, true) || sum[1] != Word(wal.data() + 28, true)) {
    why = "its header is damaged";
    return true;
  }
  const unsigned char* salt = wal.data() + 16;
  size_t frameBytes = 24 + pageSize;
  bool broken = false;
  for (size_t at = 32; at + frameBytes <= wal.size(); at += frameBytes) {
    const unsigned char* f = wal.data() + at;
    if (std::memcmp(f + 8, salt, 8) != 0) {
      if (!broken) break;  // the end of this run: what follows is an earlier run's leftovers
      continue;
    }
    if (broken) {
      why = "a frame in the middle fails its checksum";
      return true;
    }
    WalChecksum(f, 8, bigEndian, sum);
    WalChecksum(f + 24, pageSize, bigEndian, sum);
    if (sum[0] != Word(f + 16, true) || sum[1] != Word(f + 20, true)) broken = true;
  }
  return false;
}

void SqlitePrefStore::CheckJournal() {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::file_status st = fs::symlink_status(path_ + suffix, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) continue;
    MoveJournalAside(std::string("its ") + (suffix[1] == 'w' ? "journal" : "shared-memory file") +
                     " is not a regular file");
  }
  std::string why;
  if (!JournalIsDamaged(path_ + "-wal", why)) return;
  // Copied, not moved: SQLite still replays the frames before the damage from the original.
  std::string target = path_ + "-wal.damaged-" + Stamp();
  for (int n = 2; fs::exists(target, ec); ++n)
    target = path_ + "-wal.damaged-" + Stamp() + "-" + std::to_string(n);
  fs::copy_file(path_ + "-wal", target, ec);
  if (ec) {
    Log("Prefs: the journal of '" + path_ + "' is damaged (" + why +
        "): the sets after the damage are lost, and it could not be copied aside (" + ec.message() +
        ")");
    return;
  }
  keptJournal_ = target;
  Log("Prefs: the journal of '" + path_ + "' is damaged (" + why +
      "): the sets after the damage cannot be read and are lost; the journal is kept as it was "
      "at '" +
      target + "'");
}

bool SqlitePrefStore::MoveJournalAside(const std::string& why) {
  std::error_code ec;
  std::string base = path_ + "-wal.damaged-" + Stamp(), target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-shm", ec); ++n)
    target = base + "-" + std::to_string(n);
  bool moved = false;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!fs::exists(fs::symlink_status(path_ + suffix, ec))) continue;
    std::string to = suffix[1] == 'w' ? target : target + "-shm";
    fs::rename(path_ + suffix, to, ec);
    if (ec) {
      Log("Prefs: the journal of '" + path_ + "' cannot be used (" + why +
          ") and could not be moved aside to '" + to + "' (" + ec.message() + ")");
      return false;
    }
    moved = moved || suffix[1] == 'w';
  }
  if (moved) {
    keptJournal_ = target;
    Log("Prefs: the journal of '" + path_ + "' cannot be used (" + why +
        "); it is moved aside to '" + target +
        "' and the file opens without it (sets not yet in the file are in the kept journal)");
  }
  return true;
}

bool SqlitePrefStore::MoveAside(const std::string& why) {
  std::error_code ec;
  std::string base = path_ + ".damaged-" + Stamp(), target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    writeError_ = "the damaged file could not be moved aside (" + ec.message() + ")";
    Log("Prefs: the preference file '" + path_ + "' cannot be used because " + why +
        ", and it could not be moved aside to '" + target + "' (" + ec.message() +
        "); it is left untouched and preferences are kept in memory only for this run");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) {
      fs::rename(path_ + suffix, target + suffix, ec);
      if (ec) fs::remove(path_ + suffix, ec);  // a journal without its file would be replayed
    }
  movedAside_ = target;
  Log("Prefs: the preference file '" + path_ + "' was moved aside to '" + target + "' because " +
      why + "; starting a fresh one (the old file is kept for recovery)");
  return true;
}

void SqlitePrefStore::WriteFailed(const std::string& what) {
  if (writeError_ != what)
    Log("Prefs: could not write to '" + path_ + "': " + what +
        "; values are kept in memory for this run and every later set tries again");
  writeError_ = what;
}

bool SqlitePrefStore::Put(std::string_view key, Value v) {
  MemoryPrefStore::Put(key, v);
  if (!db_ || readOnly_) return false;
  std::lock_guard lock(mutex_);
  bool ok = BindValue(upsert_, key, v) && sqlite3_step(upsert_) == SQLITE_DONE;
  if (!ok) WriteFailed(sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
  if (!ok) return false;
  if (!writeError_.empty()) {
    Log("Prefs: writes to '" + path_ + "' work again");
    writeError_.clear();
  }
  return true;
}

bool SqlitePrefStore::BindValue(sqlite3_stmt* stmt, std::string_view key, const Value& v) {
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(stmt, 2, kInt);
    sqlite3_bind_int(stmt, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(stmt, 2, kFloat);
    sqlite3_bind_double(stmt, 3, *f);
  } else {
    auto& s = std::get<std::string>(v);
    sqlite3_bind_int(stmt, 2, kString);
    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return true;
}

// ---- backups ----

namespace {
// The time in a backup's name ("...backup-20270102-074000-123"), or 0.
std::int64_t BackupMillis(const std::string& file) {
  size_t at = file.rfind(SqlitePrefStore::kBackupInfix);
  if (at == std::string::npos) return 0;
  std::tm tm{};
  int ms = 0;
  if (std::sscanf(file.c_str() + at + std::strlen(SqlitePrefStore::kBackupInfix),
                  "%4d%2d%2d-%2d%2d%2d-%3d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &ms) != 7)
    return 0;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&tm)) * 1000 + ms;
}
// The backups beside `path`, newest first (the UTC stamp in each name sorts by time).
std::vector<std::string> BackupFiles(const std::string& path) {
  std::vector<std::string> files;
  std::error_code ec;
  std::string prefix = fs::path(path).filename().string() + SqlitePrefStore::kBackupInfix;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    auto endsWith = [&name](std::string_view s) {
      return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (name.rfind(prefix, 0) == 0 && BackupMillis(name) != 0 && !endsWith("-journal") &&
        !endsWith("-wal") && !endsWith("-shm"))
      files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end(), std::greater<>());
  return files;
}

}  // namespace

bool SqlitePrefStore::MakeBackup() {
  if (!db_ || readOnly_) return false;
  // Three copies of one state would keep no older one: an unchanged save is already kept.
  if (std::unique_ptr<PrefStore> newest = OpenBackup(0);
      newest && static_cast<MemoryPrefStore&>(*newest).Values() == values_)
    return true;
  std::error_code ec;
  std::string base = path_ + kBackupInfix + Stamp(), target = base;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  sqlite3* copy = nullptr;
  bool ok = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK;
  if (ok) {
    std::lock_guard lock(mutex_);
    // The online backup reads through the game's connection, which holds the file.
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(b) != SQLITE_OK) ok = false;
  }
  std::string error = copy ? sqlite3_errmsg(copy) : "out of memory";
  sqlite3_close(copy);
  if (!ok) {
    fs::remove(target, ec);
    Log("Prefs: no backup of '" + path_ + "' could be made at '" + target + "' (" + error +
        "); the earlier backups are kept");
    return false;
  }
  std::vector<std::string> files = BackupFiles(path_);
  for (size_t i = kBackupCount; i < files.size(); ++i) fs::remove(files[i], ec);
  return true;
}

std::vector<PrefBackup> SqlitePrefStore::Backups() const {
  std::vector<PrefBackup> list;
  for (const std::string& f : BackupFiles(path_)) list.push_back({f, BackupMillis(f)});
  return list;
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenBackup(size_t n) const {
  std::vector<std::string> files = BackupFiles(path_);
  if (n >= files.size()) return nullptr;
  auto values = std::make_unique<MemoryPrefStore>();
  std::map<std::string, Value, std::less<>> read;
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(FileUri(files[n], "immutable=1").c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            QuickCheckPasses(db) && ReadRows(db, read, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (!ok) {
    Log("Prefs: the backup '" + files[n] + "' cannot be read; it is skipped");
    return nullptr;
  }
  for (auto& [key, v] : read) {
    if (auto* i = std::get_if<int>(&v))
      values->SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&v))
      values->SetFloat(key, *f);
    else
      values->SetString(key, std::get<std::string>(v));
  }
  return values;
}

bool SqlitePrefStore::ReplaceAll(std::map<std::string, Value, std::less<>> values) {
  if (!db_ || readOnly_) return false;
  std::lock_guard lock(mutex_);
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = values.begin(); ok && it != values.end(); ++it)
    ok = BindValue(upsert_, it->first, it->second) && sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    Log("Prefs: restoring a backup into '" + path_ + "' failed (" + sqlite3_errmsg(db_) +
        "); nothing was changed");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  values_ = std::move(values);
  return true;
}

int SqlitePrefStore::OnCommit(void* self, sqlite3*, const char*, int frames) {
  // Runs inside every write on the connection, with `mutex_` held.
  auto* store = static_cast<SqlitePrefStore*>(self);
  long long before = store->journalBytes_,
            after = static_cast<long long>(frames) * store->frameBytes_;
  store->journalBytes_ = after;
  store->lastWrite_ = std::chrono::steady_clock::now().time_since_epoch().count();
  auto crossed = [&](long long limit) { return before < limit && after >= limit; };
  if (!store->dirty_.exchange(true) || crossed(kWalLimitBytes) || crossed(kWalHardLimitBytes)) {
    { std::lock_guard lock(store->wakeMutex_); }  // the thread is waiting, or sees the change
    store->wake_.notify_one();
  }
  return SQLITE_OK;
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  MemoryPrefStore::DeleteKey(key);
  if (!db_ || readOnly_) return;
  std::lock_guard lock(mutex_);
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void SqlitePrefStore::DeleteAll() {
  MemoryPrefStore::DeleteAll();
  if (!db_ || readOnly_) return;
  std::lock_guard lock(mutex_);
  Exec("DELETE FROM prefs");
}

void SqlitePrefStore::SetPageLimit(int pages) {
  if (!db_) return;
  std::lock_guard lock(mutex_);
  Exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
}

void SqlitePrefStore::CheckpointLocked() {
  // The only connection, holding the file: a passive checkpoint copies every frame. The write
  // after it starts the journal again from its beginning (cut back to kWalLimitBytes) and
  // flushes the journal's new header; a write of the schema's user version, which changes
  // nothing, does that here instead of in the game's next set.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK) {
    // The sets stay in the journal, which is as safe; the next pause tries again.
    Log("Prefs: a checkpoint of '" + path_ + "' failed (" + sqlite3_errmsg(db_) +
        "); the journal keeps every set and the next pause in the writes tries again");
    return;
  }
  Exec("PRAGMA user_version=user_version");
  dirty_ = false;
}

void SqlitePrefStore::Checkpoint() {
  if (!db_ || readOnly_) return;
  std::lock_guard lock(mutex_);
  CheckpointLocked();
}

std::chrono::steady_clock::time_point SqlitePrefStore::CheckpointDue() const {
  std::chrono::steady_clock::time_point last{std::chrono::steady_clock::duration(lastWrite_)};
  long long bytes = journalBytes_;
  if (bytes >= kWalHardLimitBytes) return last;
  return last + (bytes >= kWalLimitBytes ? kShortPause : kQuietTime);
}

void SqlitePrefStore::CheckpointLoop() {
  // A checkpoint needs the game's connection, so a set made while one runs waits for it (a few
  // flushes of the disk). So it waits for a pause in the writes: kQuietTime, or only kShortPause
  // (a gap between two frames) once the journal passes kWalLimitBytes, or none past
  // kWalHardLimitBytes. The slowest part, flushing the journal written so far, is done first
  // without the lock, so the checkpoint's own flush has only the frames written since.
  const std::string walPath = path_ + "-wal";
  std::unique_lock wait(wakeMutex_);
  while (!stopping_) {
    if (!dirty_) {
      wake_.wait(wait, [this] { return stopping_ || dirty_; });
      continue;
    }
    if (auto due = CheckpointDue(); std::chrono::steady_clock::now() < due) {
      // A set moves the due time on; one that crosses a size limit brings it forward and wakes
      // the thread.
      wake_.wait_until(wait, due, [&] { return stopping_ || CheckpointDue() < due; });
      continue;
    }
    wait.unlock();
    if (int fd = open(walPath.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      fdatasync(fd);
      close(fd);
    }
    {
      std::lock_guard lock(mutex_);
      // Sets made during the flush start the wait again.
      if (!stopping_ && std::chrono::steady_clock::now() >= CheckpointDue()) CheckpointLocked();
    }
    wait.lock();
  }
}

}  // namespace vel
