// The haptic tick of upgrades. The audio and haptics service implements it (and honours the
// vibration switch); until it does, upgrades are silent.
#pragma once

namespace vel {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Vibrate(ImpactFeedback /*impactFeedback*/) {}
};

}  // namespace vel
