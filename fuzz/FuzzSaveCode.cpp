// Fuzz target: save codes, the one save text that comes from outside the game (a clipboard, a
// file). Reading never throws, crashes or allocates past its limit; a code that reads writes back
// to a code that reads as the same values, with the same date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/savecode.h"

namespace {

void CheckSaveCode(bool ok) {
  if (!ok) std::abort();
}

bool SameCodeValues(const vel::PrefStore& a, const vel::PrefStore& b) {
  if (a.Keys() != b.Keys()) return false;
  for (const std::string& key : a.Keys()) {
    if (a.KindOf(key) != b.KindOf(key)) return false;
    float fa = a.GetFloat(key), fb = b.GetFloat(key);
    if (a.GetInt(key) != b.GetInt(key) || std::memcmp(&fa, &fb, sizeof fa) != 0 ||
        a.GetString(key) != b.GetString(key))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // As typed, and behind the prefix (so the fuzzer reaches the checksum and the unpacking).
  for (const std::string& code : {text, std::string(vel::SaveCode::kPrefix) + "1:" + text}) {
    vel::SaveCode::Read r = vel::SaveCode::Parse(code);
    CheckSaveCode((r.problem == vel::SaveCode::Problem::kNone) == (r.values != nullptr));
    CheckSaveCode(r.values != nullptr || !r.why.empty());
    if (!r.values) continue;
    vel::SaveCode::Read again =
        vel::SaveCode::Parse(vel::SaveCode::Write(*r.values, r.madeUtcMillis));
    CheckSaveCode(again.values != nullptr && again.madeUtcMillis == r.madeUtcMillis);
    CheckSaveCode(SameCodeValues(*r.values, *again.values));
  }
  return 0;
}
