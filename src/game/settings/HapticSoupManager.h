// The haptic tick (class-wide operations). Vibrate(ImpactFeedback) is the game's tick and obeys
// the vibration switch; every style gives the same tick. The device performs it: on Android the
// system's haptic feedback, on the desktop a short rumble of a connected game controller, and a
// headless device counts it. The game reaches it through the IHaptics face.
#pragma once

#include "game/settings/IHaptics.h"

namespace vel {

enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
enum class HapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6
};

class HapticSoupManager {
 public:
  static constexpr int kTickMillis = 15;

  // The tick, when vibration is on.
  static void Vibrate(ImpactFeedback impactFeedback);
  // The tick, whatever the switch says (nothing calls these).
  static void Vibrate();
  static void Vibrate(NotificationFeedback notificationFeedback);
  // Asks the device for the tick; false when it has none to give.
  static bool HapticFeedback();
};

}  // namespace vel
