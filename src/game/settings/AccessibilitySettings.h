// The player's accessibility choices, kept as preferences, applied at start and at once when
// changed: the text size (100, 125 or 150 % of every label's own size; labels grow as far as
// their boxes let them) and reduced motion (no full-screen flashes, no camera shake, shorter
// camera flights, a shorter warp). Unset, the game looks and moves as it always did.
#pragma once

#include <array>

namespace vel {

class AccessibilitySettings {
 public:
  // The text size in percent: 100, 125 or 150 (unset: 100).
  static constexpr const char* PREF_TEXT_SIZE = "PREF_TEXT_SIZE";
  // 1: reduced motion (unset: 0).
  static constexpr const char* PREF_REDUCED_MOTION = "PREF_REDUCED_MOTION";
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  // A camera flight or a warp under reduced motion takes this share of its time.
  static constexpr float kReducedFlightShare = 0.35f;

  // The stored text size; a stored value that is not one of kTextSizes reads as 100 (logged,
  // left in the store untouched).
  static int TextSizePercent();
  // Stores and applies a text size; any other value is refused with a log line.
  static bool SetTextSizePercent(int percent);
  // The size after `percent` in the settings row's cycle (150 goes back to 100).
  static int NextTextSize(int percent);

  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // How long a camera flight (or the warp) of `seconds` lasts for this player.
  static float FlightSeconds(float seconds);

  // Applies the stored choices to the running engine (the text size to every label).
  static void Apply();
};

}  // namespace vel
