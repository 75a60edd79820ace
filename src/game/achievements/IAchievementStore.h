// The current galaxy's achievement table as the rest of the game uses it: loaded and saved around
// the main scene's life, advanced by finished layers, and asked whether something can be claimed
// (the main screen's red dot). The achievement tables (`AchievementData`, a process-wide object
// provided to the engine) implement it; until they do, nothing is loaded, saved or advanced.
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

class IAchievementStore {
  VEL_FACE(IAchievementStore, "AchievementData")
 public:
  virtual ~IAchievementStore() = default;
  // `id` is the galaxy index - 1.
  virtual void InitData(int /*id*/) {}
  virtual void SaveAchData(int /*id*/) {}
  // Adds `progress` to the achievement of body node `key`; true when this call made a level
  // claimable (callers ignore it).
  virtual bool SetProgress(const std::string& /*key*/, int /*progress*/) { return false; }
  // Whether any achievement of the galaxy can be claimed.
  virtual bool AchIsReceive() const { return false; }
  // Empties every galaxy's saved table and the live one (the developer reset).
  virtual void ClearAllData() {}
};

}  // namespace vel
