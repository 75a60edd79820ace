/*
 * Looks up typed values in one ordered map, where reads fall back to the caller's default and
 * every setter goes through the virtual Put, which a derived store can override.
 */
#include "engine/core/MemoryPrefStore.h"

namespace vel {

int MemoryPrefStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A value stored under another type counts as absent: no conversion is made, so an int read as a
  // float yields the default.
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

// Replaces an existing value even when its type differs, so a key holds one value of one type.
bool MemoryPrefStore::Put(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  return true;
}

}  // namespace vel
