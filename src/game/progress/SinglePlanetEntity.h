// The record of the single-planet side mode: one planet of several parts, each with its grade and
// maximum, and its own wallet. Stored as one compact JSON text.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace vel {

struct SinglePlanetEntity {
  int id = 0;
  int type = 0;
  std::string name;
  int canRename = 0;
  int moneyNum = 0;  // the single-planet wallet
  std::vector<int> grades;
  std::vector<int> maxGrades;
  std::string spritePath;  // resource path of the planet's picture

  // The record made when none is stored.
  static SinglePlanetEntity DefaultRecord();

  bool operator==(const SinglePlanetEntity&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &SinglePlanetEntity::id),
                      Field("type", &SinglePlanetEntity::type),
                      Field("name", &SinglePlanetEntity::name),
                      Field("canRename", &SinglePlanetEntity::canRename),
                      Field("moneyNum", &SinglePlanetEntity::moneyNum),
                      Field("grades", &SinglePlanetEntity::grades),
                      Field("maxGrades", &SinglePlanetEntity::maxGrades),
                      Field("spritePath", &SinglePlanetEntity::spritePath)};
  }
};

}  // namespace vel
