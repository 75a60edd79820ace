// Loading and saving the current galaxy's achievements around the main scene's life. The
// achievement tables implement it; until they do, nothing is loaded or saved.
#pragma once

namespace vel {

class IAchievementStore {
 public:
  virtual ~IAchievementStore() = default;
  // `id` is the galaxy index - 1.
  virtual void InitData(int /*id*/) {}
  virtual void SaveAchData(int /*id*/) {}
};

}  // namespace vel
