// The saved progress record: wallet, player level and experience, and the unlocked planets of each
// of the six galaxies (element i of a list is planet index i). Stored as one compact JSON text.
#pragma once

#include <vector>

#include "game/progress/PlanetData.h"
#include "platform/json.h"

namespace vel {

struct AllPlanetData {
  static constexpr int kGalaxyCount = 6;

  int level = 0;         // player level
  int ex = 0;            // experience towards the next level
  int atomNum = 0;       // the wallet, in units of 1000^(money level)
  int atomNumLevel = 0;  // wallet rescalings + 1
  int galaxyLevel = 0;   // the galaxy reset level that created the record
  std::vector<PlanetData> planetList1;
  std::vector<PlanetData> planetList2;
  std::vector<PlanetData> planetList3;
  std::vector<PlanetData> planetList4;
  std::vector<PlanetData> planetList5;
  std::vector<PlanetData> planetList6;

  // A record as a new player gets it: level 1, 100 atoms, every list empty.
  static AllPlanetData NewRecord(int galaxyResetLevel);

  // The planet list of galaxy 1..6; null for any other index.
  std::vector<PlanetData>* PlanetList(int galaxyIndex);
  const std::vector<PlanetData>* PlanetList(int galaxyIndex) const;

  bool operator==(const AllPlanetData&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("level", &AllPlanetData::level),
                      Field("ex", &AllPlanetData::ex),
                      Field("atomNum", &AllPlanetData::atomNum),
                      Field("atomNumLevel", &AllPlanetData::atomNumLevel),
                      Field("galaxyLevel", &AllPlanetData::galaxyLevel),
                      Field("planetList1", &AllPlanetData::planetList1),
                      Field("planetList2", &AllPlanetData::planetList2),
                      Field("planetList3", &AllPlanetData::planetList3),
                      Field("planetList4", &AllPlanetData::planetList4),
                      Field("planetList5", &AllPlanetData::planetList5),
                      Field("planetList6", &AllPlanetData::planetList6)};
  }
};

}  // namespace vel
