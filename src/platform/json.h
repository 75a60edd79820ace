// JSON for records and content, on nlohmann/json with objects kept in insertion order, so records
// written field by field come out in their declared order. Parsing never throws into game code:
// unreadable text is an error value the caller decides about.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vel {

using Json = nlohmann::ordered_json;

struct JsonResult {
  std::optional<Json> value;
  std::string error;  // empty when value is set
  explicit operator bool() const { return value.has_value(); }
};

// Parses text; on failure returns the parser's message.
JsonResult ParseJson(const std::string& text);
// Compact text (no spaces), the form every stored record uses.
inline std::string ToCompactJson(const Json& j) { return j.dump(); }

// Reads field `name` of object `j` into `out`; a missing field, null, or a value of another type
// leaves 0, false or empty (the record convention), never throws.
template <class T>
void ReadField(const Json& j, const char* name, T& out) {
  out = T{};
  if (!j.is_object()) return;
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    out = it->template get<T>();
  } catch (const nlohmann::json::exception&) {
    out = T{};
  }
}

// Parses a whole record with its from_json; any error (bad text, wrong types) is an error value.
template <class T>
std::optional<T> ParseRecord(const std::string& text, std::string* error = nullptr) {
  JsonResult r = ParseJson(text);
  if (!r) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  if (!r.value->is_object()) {
    if (error) *error = "expected a JSON object";
    return std::nullopt;
  }
  try {
    return r.value->template get<T>();
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Lets a map be stored as an object with two parallel arrays "keys" and "values". Before
// writing, the arrays are refilled from the map in its order; after reading, the map is rebuilt
// from keys[i] -> values[i] for i below the shorter array's length.
template <class K, class V>
struct DicSerialization {
  std::map<K, V> target;
  std::vector<K> keys;
  std::vector<V> values;

  DicSerialization() = default;
  explicit DicSerialization(std::map<K, V> m) : target(std::move(m)) {}
  std::map<K, V>& ToDictionary() { return target; }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  void OnAfterDeserialize() {
    target.clear();
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) target[keys[i]] = values[i];
  }
};

template <class K, class V>
void to_json(Json& j, const DicSerialization<K, V>& d) {
  DicSerialization<K, V> copy = d;
  copy.OnBeforeSerialize();
  j = Json::object();
  j["keys"] = copy.keys;
  j["values"] = copy.values;
}

template <class K, class V>
void from_json(const Json& j, DicSerialization<K, V>& d) {
  ReadField(j, "keys", d.keys);
  ReadField(j, "values", d.values);
  d.OnAfterDeserialize();
}

// The one-parameter variant: a list stored as {"target": [...]}.
template <class T>
struct ListSerialization {
  std::vector<T> target;
  std::vector<T>& ToList() { return target; }
};

template <class T>
void to_json(Json& j, const ListSerialization<T>& l) {
  j = Json::object();
  j["target"] = l.target;
}

template <class T>
void from_json(const Json& j, ListSerialization<T>& l) {
  ReadField(j, "target", l.target);
}

}  // namespace vel
