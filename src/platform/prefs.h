// The persistent preference store: int, float and string values by string key. Every set is
// written through at once (a crash of the process loses nothing that was set); a read names the
// default returned for a missing key, or for a key stored with another type. A set that cannot
// be written (read-only file, full disk) returns false and the value is still kept in memory,
// so the running game reads it back; `Status` says what is wrong, for telling the player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// What went wrong with the store's file in this run; every field empty when nothing did.
struct PrefStoreStatus {
  std::string movedAsidePath;   // a damaged file was kept there and a fresh one started
  std::string writeError;       // why values are not reaching the disk now (empty: they are)
  std::string filePath;         // the store's file, for messages
  std::string keptJournalPath;  // a damaged journal was kept there (sets in it may be lost)
  // Rows that could not be read, each kept as it was under this key (never loaded, never
  // overwritten), and values that had to be brought into range (the original kept as text).
  std::vector<std::string> keptRows;
};

// The type a value is stored with; kNone for a key that is not stored.
enum class PrefKind { kNone, kInt, kFloat, kString };

// One rotating copy of the whole store.
struct PrefBackup {
  std::string name;        // its file (or label), for messages
  std::int64_t utcMillis;  // when it was made
};

class PrefStore {
 public:
  // Rotating backups: a copy of the whole store is made at each launch and every hour of play,
  // and the newest kBackupCount are kept.
  static constexpr size_t kBackupCount = 3;

  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  // True when the value is stored; false when it could not be written (kept in memory only).
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // The type `key` is stored with (kNone when it is not stored).
  virtual PrefKind KindOf(std::string_view) const { return PrefKind::kNone; }
  virtual PrefStoreStatus Status() const { return {}; }

  // Makes a new backup of every value now (the oldest beyond kBackupCount goes); false, with a
  // log line, when none could be made.
  virtual bool MakeBackup() { return false; }
  // The backups, newest first.
  virtual std::vector<PrefBackup> Backups() const { return {}; }
  // The values of backup `n` (0 = the newest) as a store of their own, to read; null when it
  // cannot be read.
  virtual std::unique_ptr<PrefStore> OpenBackup(size_t) const { return nullptr; }
  // Replaces every value with those of backup `n`, after keeping the current values as a new
  // backup. False, with nothing changed, when the backup cannot be read or the current values
  // cannot be kept.
  virtual bool RestoreBackup(size_t) { return false; }
  // Replaces every value with those of `values` (each with its own type), after keeping the
  // current values as a new backup. False, with nothing changed, when the current values cannot
  // be kept or the new ones cannot be written.
  virtual bool ReplaceWith(const PrefStore&) { return false; }

  // The store of the running game.
  static PrefStore& Current();
};

// Shorthand for PrefStore::Current().
inline PrefStore& Prefs() { return PrefStore::Current(); }

}  // namespace vel
