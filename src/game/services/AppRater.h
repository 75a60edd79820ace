// The app rating prompt (class-wide): asked for after every finished planet layer, first the
// earliest showing time, then the dialog, which the outside rating library shows only when it
// permits. On a device it goes to AppRaterBridgeAndroid; elsewhere it does nothing. It provides
// the IRatingPrompt face the layer-finish flow calls.
#pragma once

namespace vel {

class AppRater {
 public:
  static void ShowRatingDialog();
  static void SetFirstShowTime(int time);
};

}  // namespace vel
