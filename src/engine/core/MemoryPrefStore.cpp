/*
 * Keeps preferences in a map from key to an int, float or string, with nothing written to disk, so
 * values and backups end with the object. Backups are full copies of that map, newest first.
 * RestoreBackup and ReplaceWith share one path: collect the new values, keep the current ones
 * through MakeBackup, then swap the map in ReplaceAll. That order makes either replacement
 * reversible from the newest backup.
 */
#include "engine/core/MemoryPrefStore.h"

#include <chrono>

namespace vel {

int MemoryPrefStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // The stored kind must match, as nothing is converted: a key holding the float 2.0 gives def
  // here, just like a missing key. The other getters follow the same rule.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float MemoryPrefStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryPrefStore::Keys() const {
  std::vector<std::string> k;
  for (auto& [key, v] : values_) k.push_back(key);
  return k;
}

PrefKind MemoryPrefStore::KindOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return PrefKind::kNone;
  if (std::holds_alternative<int>(it->second)) return PrefKind::kInt;
  return std::holds_alternative<float>(it->second) ? PrefKind::kFloat : PrefKind::kString;
}

// An existing key takes the new value's kind as well, so putting a string over an int makes later
// GetInt calls return their default.
bool MemoryPrefStore::Put(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  return true;
}

bool MemoryPrefStore::MakeBackup() {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // The newest copy goes in front and the list is cut at kBackupCount, which drops the oldest.
  // Each call therefore moves the older backups up one index.
  kept_.insert(kept_.begin(), Kept{now, values_});
  if (kept_.size() > kBackupCount) kept_.resize(kBackupCount);
  return true;
}

// Labels count from 1 while OpenBackup counts from 0, so "backup 1" is opened with n = 0.
std::vector<PrefBackup> MemoryPrefStore::Backups() const {
  std::vector<PrefBackup> list;
  for (size_t i = 0; i < kept_.size(); ++i)
    list.push_back({"backup " + std::to_string(i + 1), kept_[i].utcMillis});
  return list;
}

// The result is a separate copy, so writing to it leaves the backup as it was; an index past the
// end gives null.
std::unique_ptr<PrefStore> MemoryPrefStore::OpenBackup(size_t n) const {
  if (n >= kept_.size()) return nullptr;
  auto copy = std::make_unique<MemoryPrefStore>();
  copy->values_ = kept_[n].values;
  return copy;
}

bool MemoryPrefStore::RestoreBackup(size_t n) {
  std::unique_ptr<PrefStore> chosen = OpenBackup(n);
  if (!chosen) return false;
  // Read before the current values are kept: keeping them may rotate the chosen one out.
  auto values = static_cast<MemoryPrefStore&>(*chosen).values_;
  if (!MakeBackup()) return false;
  return ReplaceAll(std::move(values));
}

// Reads through the PrefStore interface, so any kind of store can be the source. KindOf picks the
// getter that keeps each value's type, and a key of kind kNone is left out.
bool MemoryPrefStore::ReplaceWith(const PrefStore& other) {
  // Read first: `other` may be a view of this store's own backups.
  std::map<std::string, Value, std::less<>> values;
  for (const std::string& key : other.Keys()) {
    switch (other.KindOf(key)) {
      case PrefKind::kInt:
        values.emplace(key, other.GetInt(key));
        break;
      case PrefKind::kFloat:
        values.emplace(key, other.GetFloat(key));
        break;
      case PrefKind::kString:
        values.emplace(key, other.GetString(key));
        break;
      case PrefKind::kNone:
        break;
    }
  }
  if (!MakeBackup()) return false;
  return ReplaceAll(std::move(values));
}

bool MemoryPrefStore::ReplaceAll(std::map<std::string, Value, std::less<>> values) {
  values_ = std::move(values);
  return true;
}

}  // namespace vel
