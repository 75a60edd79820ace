// JSON for records and content, on nlohmann/json with objects kept in insertion order, so records
// written field by field come out in their declared order. Parsing never throws into game code:
// unreadable text is an error value the caller decides about.
#pragma once

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/log.h"

namespace vel {

using Json = nlohmann::ordered_json;

struct JsonResult {
  std::optional<Json> value;
  std::string error;  // empty when value is set
  explicit operator bool() const { return value.has_value(); }
};

// The deepest nesting of objects and arrays a text may have (the game's content nests about 20).
inline constexpr int kMaxJsonDepth = 512;

// Parses text; on failure returns the parser's message. Text nested deeper than kMaxJsonDepth
// is an error, so hostile text cannot exhaust the stack.
JsonResult ParseJson(const std::string& text);
// Compact text (no spaces), the form every stored record uses. Bytes of a text that are not UTF-8
// are written as U+FFFD, never thrown.
inline std::string ToCompactJson(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// ---- Declared records ----
// A saved record declares its fields once, in stored order, as a static `Fields()` returning a
// tuple of `Field(name, &Record::member)`; that one list writes the record and reads it back:
//
//   struct PlanetData {
//     int index = 0;
//     std::string Name;
//     static constexpr auto Fields() {
//       return std::tuple{Field("index", &PlanetData::index), Field("Name", &PlanetData::Name)};
//     }
//   };
//
// Writing gives an object with every declared field in declared order. Reading takes fields by
// name: a missing field or null leaves 0, false or empty (the record convention); a value of
// another type or an integer outside the member's range is noted in a `RecordReadReport`
// (an out-of-range integer is clamped to the nearest value the member holds), never thrown.

template <class C, class M>
struct RecordField {
  const char* name;
  M C::*member;
};

template <class C, class M>
constexpr RecordField<C, M> Field(const char* name, M C::*member) {
  return {name, member};
}

template <class T>
concept DeclaredRecord = requires {
  T::Fields();
};

// What a read of a declared record had to correct or could not find.
struct RecordReadReport {
  int fieldsFound = 0;                // declared fields present at the top level
  std::vector<std::string> problems;  // "planetList1[2].grade: expected an integer, found string"
  bool Clean() const { return problems.empty(); }
};

namespace json_detail {

inline void Note(RecordReadReport* report, const std::string& path, const std::string& what) {
  if (report) report->problems.push_back(path + ": " + what);
}

inline std::string Found(const Json& j) { return std::string("found ") + j.type_name(); }

inline void ReadValue(const Json& j, int& out, const std::string& path, RecordReadReport* report) {
  out = 0;
  if (j.is_number_integer() || j.is_number_unsigned() || j.is_number_float()) {
    double d = j.is_number_float() ? j.get<double>() : 0.0;
    long long v = 0;
    bool high = false, low = false;
    if (j.is_number_unsigned()) {
      unsigned long long u = j.get<unsigned long long>();
      high = u > static_cast<unsigned long long>(INT_MAX);
      v = high ? INT_MAX : static_cast<long long>(u);
    } else if (j.is_number_integer()) {
      v = j.get<long long>();
    } else {
      high = !(d < 2147483648.0);  // also NaN
      low = !high && d <= -2147483649.0;
      v = high || low ? 0 : static_cast<long long>(d);
    }
    if (high || v > INT_MAX) {
      out = INT_MAX;
      Note(report, path, "integer " + j.dump() + " is above " + std::to_string(INT_MAX));
    } else if (low || v < INT_MIN) {
      out = INT_MIN;
      Note(report, path, "integer " + j.dump() + " is below " + std::to_string(INT_MIN));
    } else {
      out = static_cast<int>(v);
    }
  } else if (!j.is_null()) {
    Note(report, path, "expected an integer, " + Found(j));
  }
}

inline void ReadValue(const Json& j, bool& out, const std::string& path, RecordReadReport* report) {
  out = false;
  if (j.is_boolean())
    out = j.get<bool>();
  else if (!j.is_null())
    Note(report, path, "expected true or false, " + Found(j));
}

inline void ReadValue(const Json& j, std::string& out, const std::string& path,
                      RecordReadReport* report) {
  out.clear();
  if (j.is_string())
    out = j.get<std::string>();
  else if (!j.is_null())
    Note(report, path, "expected a text, " + Found(j));
}

template <DeclaredRecord T>
void ReadValue(const Json& j, T& out, const std::string& path, RecordReadReport* report);

template <class T>
void ReadValue(const Json& j, std::vector<T>& out, const std::string& path,
               RecordReadReport* report) {
  out.clear();
  if (j.is_array()) {
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      ReadValue(j[i], out[i], path + "[" + std::to_string(i) + "]", report);
  } else if (!j.is_null()) {
    Note(report, path, "expected a list, " + Found(j));
  }
}

template <DeclaredRecord T>
void ReadValue(const Json& j, T& out, const std::string& path, RecordReadReport* report) {
  out = T{};
  if (!j.is_object()) {
    if (!j.is_null()) Note(report, path, "expected an object, " + Found(j));
    return;
  }
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              auto it = j.find(f.name);
              if (it == j.end()) return;
              ReadValue(*it, out.*(f.member), path.empty() ? f.name : path + "." + f.name, report);
            }(),
            ...);
      },
      T::Fields());
}

// The member types a declared record's fields may have.
template <class T>
struct Readable : std::bool_constant<std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                                     std::is_same_v<T, std::string> || DeclaredRecord<T>> {};
template <class T>
struct Readable<std::vector<T>> : Readable<T> {};

}  // namespace json_detail

// Reads field `name` of object `j` into `out`; a missing field, null, or a value of another type
// leaves 0, false or empty (the record convention), never throws. Integers, booleans, texts,
// declared records and lists of them read as a declared record's fields do (an integer out of
// range is clamped).
template <class T>
void ReadField(const Json& j, const char* name, T& out) {
  out = T{};
  if (!j.is_object()) return;
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (json_detail::Readable<T>::value) {
    json_detail::ReadValue(*it, out, name, nullptr);
  } else {
    try {
      out = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      out = T{};
    }
  }
}

// Reads a declared record from parsed JSON, noting in `report` what it had to correct.
template <DeclaredRecord T>
T ReadRecord(const Json& j, RecordReadReport& report) {
  T r;
  json_detail::ReadValue(j, r, "", &report);
  if (j.is_object())
    std::apply([&](const auto&... f) { ((report.fieldsFound += j.contains(f.name) ? 1 : 0), ...); },
               T::Fields());
  return r;
}

// Parses a whole record; text that is not a JSON object is an error value. `report`, when given,
// receives what the read had to correct.
template <class T>
std::optional<T> ParseRecord(const std::string& text, std::string* error = nullptr,
                             RecordReadReport* report = nullptr) {
  JsonResult r = ParseJson(text);
  if (!r) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  if (!r.value->is_object()) {
    if (error) *error = "expected a JSON object";
    return std::nullopt;
  }
  if constexpr (DeclaredRecord<T>) {
    RecordReadReport local;
    T out = ReadRecord<T>(*r.value, report ? *report : local);
    return out;
  } else {
    try {
      return r.value->template get<T>();
    } catch (const nlohmann::json::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
}

// A map that keeps its keys in insertion order (lookups are linear; meant for small tables).
template <class K, class V>
using OrderedMap = nlohmann::ordered_map<K, V>;

// Lets a map be stored as an object with two parallel arrays "keys" and "values". Before
// writing, the arrays are refilled from the map in its (insertion) order; after reading, the map
// is rebuilt from keys[i] -> values[i] for i below the shorter array's length, in that order. A
// key listed twice is logged; its last value is kept at its first place.
template <class K, class V>
struct DicSerialization {
  OrderedMap<K, V> target;
  std::vector<K> keys;
  std::vector<V> values;

  DicSerialization() = default;
  explicit DicSerialization(OrderedMap<K, V> m) : target(std::move(m)) {}
  OrderedMap<K, V>& ToDictionary() { return target; }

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
    for (size_t i = 0; i < n; ++i) {
      auto [it, inserted] = target.emplace(keys[i], V(values[i]));
      if (!inserted) {
        Log("DicSerialization: key " + Json(keys[i]).dump() + " is listed twice (at " +
            std::to_string(i) + "); its last value is kept at its first place");
        it->second = values[i];
      }
    }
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

// Declared records, in whatever namespace they live, are written and read through their field
// list by the JSON library itself.
template <vel::DeclaredRecord T>
struct nlohmann::adl_serializer<T, void> {
  template <class J>
  static void to_json(J& j, const T& r) {
    j = J::object();
    std::apply([&](const auto&... f) { ((j[f.name] = r.*(f.member)), ...); }, T::Fields());
  }
  static void from_json(const vel::Json& j, T& r) {
    vel::json_detail::ReadValue(j, r, "", nullptr);
  }
};
