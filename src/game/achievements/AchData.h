// One achievement of a galaxy's table: a body's levels, each reached by finished layers and
// claimed for diamonds. Every field is stored, by name, in the order declared here.
#pragma once

#include <string>
#include <tuple>

#include "platform/json.h"

namespace vel {

struct AchData {
  // rewardType values (stored, not consulted: rewards are diamonds).
  static constexpr int kCoin = 0;
  static constexpr int kDiamond = 1;

  int id = 0;
  std::string name;     // term of the body's name
  std::string produce;  // descriptive text of the definition (kept, not shown)
  int maxLevel = 1;
  int level = 1;
  int levelAddTarget = 1;  // target of every level after the first
  int targetNumber = 1;    // target of the current level
  int progressNumber = 0;
  int rewardType = kDiamond;
  int rewardNumber = 0;  // diamonds per claim (three times at the last level)
  bool isGet = false;    // the current level can be claimed
  bool isMaxLevel = false;

  static constexpr auto Fields() {
    return std::tuple{Field("id", &AchData::id),
                      Field("name", &AchData::name),
                      Field("produce", &AchData::produce),
                      Field("maxLevel", &AchData::maxLevel),
                      Field("level", &AchData::level),
                      Field("levelAddTarget", &AchData::levelAddTarget),
                      Field("targetNumber", &AchData::targetNumber),
                      Field("progressNumber", &AchData::progressNumber),
                      Field("rewardType", &AchData::rewardType),
                      Field("rewardNumber", &AchData::rewardNumber),
                      Field("isGet", &AchData::isGet),
                      Field("isMaxLevel", &AchData::isMaxLevel)};
  }
  bool operator==(const AchData&) const = default;

  // The progress bar's fill, 0..1 (a target of 0 or less counts as met).
  float ProgressFill() const;
};

}  // namespace vel
