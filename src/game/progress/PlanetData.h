// One unlocked planet of the progress record: its index in its galaxy, name, grade (pieces placed)
// and whether it is complete. Stored as {"index":..,"Name":..,"grade":..,"isMaxGrade":..}.
#pragma once

#include <string>

#include "platform/json.h"

namespace vel {

struct PlanetData {
  int index = 0;  // 0 = the Sun
  std::string Name;
  int grade = 0;  // a new planet starts at 1
  bool isMaxGrade = false;

  bool operator==(const PlanetData&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("index", &PlanetData::index), Field("Name", &PlanetData::Name),
                      Field("grade", &PlanetData::grade),
                      Field("isMaxGrade", &PlanetData::isMaxGrade)};
  }
};

}  // namespace vel
