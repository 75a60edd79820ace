// JSON form of a satellite entry: fields in their declared order, read by name.
#include "game/economy/SateData.h"

namespace vel {

// Converts a satellite to and from JSON under the same key names in both directions. Fields() in
// the header lists these names again, so a field that is added or renamed has to change in all
// three places.
void to_json(Json& j, const SateData& s) {
  // Starting from an empty object drops whatever j held before.
  j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  j["unlockPlanetName"] = s.unlockPlanetName;
  j["level"] = s.level;
  j["maxLevel"] = s.maxLevel;
  j["gain"] = s.gain;
  j["upgradeMoney"] = s.upgradeMoney;
  j["planetIndex"] = s.planetIndex;
  j["unlock"] = s.unlock;
  j["isGet"] = s.isGet;
}

void from_json(const Json& j, SateData& s) {
  ReadField(j, "id", s.id);
  ReadField(j, "name", s.name);
  ReadField(j, "unlockPlanetName", s.unlockPlanetName);
  ReadField(j, "level", s.level);
  ReadField(j, "maxLevel", s.maxLevel);
  ReadField(j, "gain", s.gain);
  ReadField(j, "upgradeMoney", s.upgradeMoney);
  ReadField(j, "planetIndex", s.planetIndex);
  ReadField(j, "unlock", s.unlock);
  ReadField(j, "isGet", s.isGet);
}

}  // namespace vel
