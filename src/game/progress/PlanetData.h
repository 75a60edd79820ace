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
};

// Compact JSON in the declared field order; reading takes fields by name, missing ones as
// 0, false or empty.
void to_json(Json& j, const PlanetData& p);
void from_json(const Json& j, PlanetData& p);

}  // namespace vel
