// The login-streak record of the daily check-in, as the galaxy map clears it on a first visit
// (last login date emptied, streak 0). The check-in implements it; until then nothing changes.
#pragma once

#include "platform/services.h"

namespace vel {

class ILoginStreak {
  VEL_FACE(ILoginStreak, "MyAchievementHelper")

 public:
  virtual ~ILoginStreak() = default;
  virtual void ClearLoginDay() {}
};

}  // namespace vel
