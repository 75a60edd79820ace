// Fuzz target: every saved record's text. Reading never throws or crashes; what was read writes
// back to text that reads as the same record (so a save after a load loses nothing it read); a
// progress record, once repaired, holds its invariants; the map wrapper keeps its pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/economy/AllSateData.h"
#include "game/economy/ShopJsonList.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/GameData.h"
#include "game/progress/SinglePlanetEntity.h"
#include "platform/json.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class T>
void RoundTrip(const std::string& text) {
  std::optional<T> read = vel::ParseRecord<T>(text);
  if (!read) return;
  std::string written = vel::ToCompactJson(vel::Json(*read));
  std::optional<T> again = vel::ParseRecord<T>(written);
  Check(again.has_value() && *again == *read);
  Check(vel::ToCompactJson(vel::Json(*again)) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrip<vel::PlanetData>(text);
  RoundTrip<vel::AllPlanetData>(text);
  RoundTrip<vel::SinglePlanetEntity>(text);
  RoundTrip<vel::SateData>(text);
  RoundTrip<vel::AllSateData>(text);
  RoundTrip<vel::ShopListEnity>(text);
  RoundTrip<vel::ShopJsonList>(text);

  if (std::optional<vel::AllPlanetData> r = vel::ParseRecord<vel::AllPlanetData>(text)) {
    std::vector<std::string> changes;
    vel::GameData::RepairRecord(*r, changes);
    Check(r->level >= 1 && r->level <= vel::GameData::LevelMax);
    Check(r->ex >= 0 && r->atomNum >= 0 && r->atomNumLevel >= 0 && r->galaxyLevel >= 0);
    for (int g = 1; g <= vel::GameData::kGalaxyCount; ++g) {
      const std::vector<vel::PlanetData>& list = *r->PlanetList(g);
      Check(static_cast<int>(list.size()) <= vel::GameData::PlanetCountIn(g));
      for (size_t i = 0; i < list.size(); ++i) {
        Check(list[i].index == static_cast<int>(i));
        Check(list[i].grade >= 1 &&
              list[i].grade <= vel::GameData::GetPlanetGradeMaxIn(g, static_cast<int>(i)));
      }
    }
    std::vector<std::string> again;
    vel::GameData::RepairRecord(*r, again);
    Check(again.empty());  // a repaired record needs no second repair
  }

  vel::JsonResult parsed = vel::ParseJson(text);
  if (parsed && parsed.value->is_object()) {
    vel::LogCapture quiet;  // duplicate keys are logged
    auto d = parsed.value->get<vel::DicSerialization<std::string, int>>();
    auto back = vel::Json(d).get<vel::DicSerialization<std::string, int>>();
    Check(back.target == d.target);
  }
  return 0;
}
