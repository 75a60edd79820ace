// The Android system's haptic feedback of the game's main view (class-wide). On first use on a
// device it reads the static int "VIRTUAL_KEY" of "android.view.HapticFeedbackConstants" and
// takes the host activity's main view (its window's decor view); each tick then calls
// "performHapticFeedback" on that view with the key and returns what the system answered. Main
// thread.
#pragma once

#include "platform/android_bridge.h"

namespace vel {

class AndroidHapticManager {
 public:
  static constexpr const char* kConstants = "android.view.HapticFeedbackConstants";

  struct HapticFeedbackManager {
    AndroidBridge* bridge = nullptr;  // the bridge the view was taken from
    int HapticFeedbackConstantsKey = 0;
    JavaRef view;
  };

  // False when there is no device, no main view, or the system performed nothing.
  static bool HapticFeedback();

 private:
  static HapticFeedbackManager* mHapticFeedbackManager;
};

}  // namespace vel
