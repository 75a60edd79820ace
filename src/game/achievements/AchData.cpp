// AchData: the progress fill.
#include "game/achievements/AchData.h"

#include <algorithm>

namespace vel {

float AchData::ProgressFill() const {
  if (targetNumber <= 0) return 1.0f;
  return std::clamp(static_cast<float>(progressNumber) / static_cast<float>(targetNumber), 0.0f,
                    1.0f);
}

}  // namespace vel
