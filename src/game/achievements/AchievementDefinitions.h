// The shipped definitions of the galaxies' achievements, made by code for the resource paths
// "JsonData/achieve_galaxy_<g>" so their keys are always the body node names of the models: one
// achievement per body, one level per layer of the body (one finished layer each), diamond
// rewards that grow with the galaxy. Galaxy 6 has no bodies and an empty table.
#pragma once

#include <string>

#include "game/achievements/AchievementData.h"

namespace vel {

class AchievementDefinitions {
 public:
  static constexpr const char* kPattern = "JsonData/achieve_galaxy_*";
  // The definition table of galaxy g (1..6).
  static AchTable For(int galaxy);
  // Diamonds per claim of a body in galaxy g.
  static int Reward(int galaxy, int slot) { return 5 * galaxy + slot; }
};

}  // namespace vel
