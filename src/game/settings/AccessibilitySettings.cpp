// The text size and reduced motion as preferences (rules in the header).
#include "game/settings/AccessibilitySettings.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace vel {

namespace {
// Keeps the text size and the motion choice in the preferences and passes the size to the UI as a
// scale. Reading and writing a size both go through this check against kTextSizes, so a size
// outside the list is neither returned nor stored. The setter scales the labels at once, while
// Apply does it for the value already stored. Reduced motion is looked up whenever it is asked
// for.
bool IsOfferedSize(int percent) {
  return std::find(AccessibilitySettings::kTextSizes.begin(),
                   AccessibilitySettings::kTextSizes.end(),
                   percent) != AccessibilitySettings::kTextSizes.end();
}
Json State() {
  return Json{{"ok", true},
              {"textSize", AccessibilitySettings::TextSizePercent()},
              {"textScale", UI::TextScale()},
              {"reducedMotion", AccessibilitySettings::ReducedMotion()}};
}

// "accessibility": what is chosen; "accessibility text 150", "accessibility motion reduced".
const bool kAccessibilityCommand = GameCommands::Add(
    "accessibility", "[text 100|125|150] [motion reduced|full]",
    [](const std::vector<std::string>& a) -> Json {
      // The first word is the command itself and the rest come in pairs, so a valid line has an
      // odd count: "accessibility text 150" has 3 words. The bare command has 1, skips the loop
      // and just reports the state.
      if (a.size() % 2 == 0)
        return Json{{"ok", false}, {"error", "expected text 100|125|150 or motion reduced|full"}};
      // Pairs take effect from left to right, so a bad second pair returns an error with the first
      // one already stored.
      for (size_t i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == "text") {
          int percent = 0;
          try {
            // Text that is no number, or one too large for an int, throws and leaves percent at 0,
            // which the setter then refuses.
            percent = std::stoi(a[i + 1]);
          } catch (const std::exception&) {
          }
          if (!AccessibilitySettings::SetTextSizePercent(percent))
            return Json{{"ok", false}, {"error", "the text size is 100, 125 or 150"}};
        } else if (a[i] == "motion" && (a[i + 1] == "reduced" || a[i + 1] == "full")) {
          AccessibilitySettings::SetReducedMotion(a[i + 1] == "reduced");
        } else {
          return Json{{"ok", false}, {"error", "expected text 100|125|150 or motion reduced|full"}};
        }
      }
      return State();
    });
}  // namespace

int AccessibilitySettings::TextSizePercent() {
  if (!Prefs().HasKey(PREF_TEXT_SIZE)) return kTextSizes[0];
  int stored = Prefs().GetInt(PREF_TEXT_SIZE, kTextSizes[0]);
  if (IsOfferedSize(stored)) return stored;
  Log(LogLevel::Warning, std::string("AccessibilitySettings: the stored text size ") +
                             std::to_string(stored) + " is not 100, 125 or 150; showing 100 %");
  return kTextSizes[0];
}

bool AccessibilitySettings::SetTextSizePercent(int percent) {
  if (!IsOfferedSize(percent)) {
    Log(LogLevel::Warning, "AccessibilitySettings: no text size of " + std::to_string(percent) +
                               " %; the text size stays " + std::to_string(TextSizePercent()));
    return false;
  }
  Prefs().SetInt(PREF_TEXT_SIZE, percent);
  // The UI takes a factor, not a percentage: 125 becomes 1.25.
  UI::SetTextScale(static_cast<float>(percent) / 100.0f);
  return true;
}

int AccessibilitySettings::NextTextSize(int percent) {
  auto at = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
  // The increment runs only if the size was found, so the end is never stepped past. 125 gives
  // 150; 150 reaches the end and gives 100, as does an unlisted 110.
  if (at == kTextSizes.end() || ++at == kTextSizes.end()) return kTextSizes[0];
  return *at;
}

bool AccessibilitySettings::ReducedMotion() { return Prefs().GetInt(PREF_REDUCED_MOTION, 0) == 1; }

void AccessibilitySettings::SetReducedMotion(bool on) {
  Prefs().SetInt(PREF_REDUCED_MOTION, on ? 1 : 0);
}

float AccessibilitySettings::FlightSeconds(float seconds) {
  // With reduced motion a flight of 2 seconds takes 0.7.
  return ReducedMotion() ? seconds * kReducedFlightShare : seconds;
}

void AccessibilitySettings::Apply() {
  UI::SetTextScale(static_cast<float>(TextSizePercent()) / 100.0f);
}

}  // namespace vel
