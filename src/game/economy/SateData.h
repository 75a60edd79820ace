// One satellite of a galaxy as stored: its place in the galaxy's list (also the index of its
// parent node in the scene), resource name, the planet that makes it available, whether it is
// available and owned, and its boost gain in percent.
#pragma once

#include <string>

#include "platform/json.h"

namespace vel {

struct SateData {
  int id = 0;
  std::string name;              // resource name and localization term of its title
  std::string unlockPlanetName;  // localization term of the planet that makes it available
  int level = 0;                 // 0 = not bought
  int maxLevel = 0;
  int gain = 0;  // percent shown as its boost
  int upgradeMoney = 0;
  int planetIndex = 0;  // the planet it belongs to
  bool unlock = false;  // available for purchase
  bool isGet = false;   // owned; counts towards the boost

  bool operator==(const SateData&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &SateData::id),
                      Field("name", &SateData::name),
                      Field("unlockPlanetName", &SateData::unlockPlanetName),
                      Field("level", &SateData::level),
                      Field("maxLevel", &SateData::maxLevel),
                      Field("gain", &SateData::gain),
                      Field("upgradeMoney", &SateData::upgradeMoney),
                      Field("planetIndex", &SateData::planetIndex),
                      Field("unlock", &SateData::unlock),
                      Field("isGet", &SateData::isGet)};
  }
};

}  // namespace vel
