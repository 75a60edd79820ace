// The preference store kept in memory: for tests, and as the cache in front of the SQLite store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs.h"

namespace vel {

class MemoryPrefStore : public PrefStore {
 public:
  using Value = std::variant<int, float, std::string>;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  bool SetInt(std::string_view key, int value) override { return Put(key, value); }
  bool SetFloat(std::string_view key, float value) override { return Put(key, value); }
  bool SetString(std::string_view key, std::string_view value) override {
    return Put(key, std::string(value));
  }
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }
  std::vector<std::string> Keys() const override;
  PrefKind KindOf(std::string_view key) const override;

  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

  // Backups kept in memory (tests; the SQLite store keeps them as files).
  bool MakeBackup() override;
  std::vector<PrefBackup> Backups() const override;
  std::unique_ptr<PrefStore> OpenBackup(size_t n) const override;
  bool RestoreBackup(size_t n) override;
  bool ReplaceWith(const PrefStore& values) override;

 protected:
  // Replaces every value at once (a restore).
  virtual bool ReplaceAll(std::map<std::string, Value, std::less<>> values);
  // Keeps the value; true when it is stored as the store promises.
  virtual bool Put(std::string_view key, Value v);
  std::map<std::string, Value, std::less<>> values_;

 private:
  struct Kept {
    std::int64_t utcMillis;
    std::map<std::string, Value, std::less<>> values;
  };
  std::vector<Kept> kept_;  // newest first
};

}  // namespace vel
