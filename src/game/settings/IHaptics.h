// The haptic tick of taps and upgrades. `HapticSoupManager` (a singleton made on first use)
// implements it and honours the vibration switch; until it does, the game is silent to the touch.
#pragma once

#include "platform/services.h"

namespace vel {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

class IHaptics {
  VEL_FACE(IHaptics, "HapticSoupManager")
 public:
  virtual ~IHaptics() = default;
  // Every style gives the same tick.
  virtual void Vibrate(ImpactFeedback /*impactFeedback*/) {}
};

}  // namespace vel
