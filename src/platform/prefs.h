// The persistent preference store: int, float and string values by string key. Every set is
// written through at once (a crash of the process loses nothing that was set); a read names the
// default returned for a missing key, or for a key stored with another type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vel {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() const = 0;

  // The store of the running game.
  static PrefStore& Current();
};

// Shorthand for PrefStore::Current().
inline PrefStore& Prefs() { return PrefStore::Current(); }

}  // namespace vel
