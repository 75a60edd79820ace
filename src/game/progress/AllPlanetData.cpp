// JSON form of the progress record and access to its per-galaxy planet lists.
#include "game/progress/AllPlanetData.h"

namespace vel {

AllPlanetData AllPlanetData::NewRecord(int galaxyResetLevel) {
  AllPlanetData r;
  r.level = 1;
  r.ex = 0;
  r.atomNum = 100;
  r.atomNumLevel = 1;
  r.galaxyLevel = galaxyResetLevel;
  return r;
}

std::vector<PlanetData>* AllPlanetData::PlanetList(int galaxyIndex) {
  switch (galaxyIndex) {
    case 1:
      return &planetList1;
    case 2:
      return &planetList2;
    case 3:
      return &planetList3;
    case 4:
      return &planetList4;
    case 5:
      return &planetList5;
    case 6:
      return &planetList6;
    default:
      return nullptr;
  }
}

const std::vector<PlanetData>* AllPlanetData::PlanetList(int galaxyIndex) const {
  return const_cast<AllPlanetData*>(this)->PlanetList(galaxyIndex);
}

void to_json(Json& j, const AllPlanetData& r) {
  j = Json::object();
  j["level"] = r.level;
  j["ex"] = r.ex;
  j["atomNum"] = r.atomNum;
  j["atomNumLevel"] = r.atomNumLevel;
  j["galaxyLevel"] = r.galaxyLevel;
  j["planetList1"] = r.planetList1;
  j["planetList2"] = r.planetList2;
  j["planetList3"] = r.planetList3;
  j["planetList4"] = r.planetList4;
  j["planetList5"] = r.planetList5;
  j["planetList6"] = r.planetList6;
}

void from_json(const Json& j, AllPlanetData& r) {
  ReadField(j, "level", r.level);
  ReadField(j, "ex", r.ex);
  ReadField(j, "atomNum", r.atomNum);
  ReadField(j, "atomNumLevel", r.atomNumLevel);
  ReadField(j, "galaxyLevel", r.galaxyLevel);
  ReadField(j, "planetList1", r.planetList1);
  ReadField(j, "planetList2", r.planetList2);
  ReadField(j, "planetList3", r.planetList3);
  ReadField(j, "planetList4", r.planetList4);
  ReadField(j, "planetList5", r.planetList5);
  ReadField(j, "planetList6", r.planetList6);
}

}  // namespace vel
