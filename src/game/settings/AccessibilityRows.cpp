// The text-size and reduced-motion rows of the settings page.
#include "game/settings/AccessibilityRows.h"

#include "game/settings/AccessibilitySettings.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"

namespace vel {

// Shows the stored text size and motion choice on two rows and changes them on a press. The names
// registered here tie the scene's fields and button actions to the members. A press writes through
// AccessibilitySettings and then calls Refresh, which reads the values back, so the rows keep no
// copy of their own.
VEL_REGISTER_COMPONENT(AccessibilityRows, [](auto& f) {
  f.Add("textSizeValue", &AccessibilityRows::textSizeValue);
  f.Add("motionOffObj", &AccessibilityRows::motionOffObj);
});

VEL_REGISTER_ACTIONS(AccessibilityRows, [](auto& a) {
  a.Add("ClickTextSize", &AccessibilityRows::ClickTextSize)
      .Add("ClickReducedMotion", &AccessibilityRows::ClickReducedMotion);
});

std::string AccessibilityRows::TextSizeText(int percent) {
  std::string text = MyLanguageHelper::GetLocalizedText("TextSizeValue");
  // Only the first "{0}" is replaced: "{0} %" with 125 gives "125 %". A translation without the
  // mark is returned unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(percent));
  return text;
}

void AccessibilityRows::ClickTextSize() {
  AccessibilitySettings::SetTextSizePercent(
      AccessibilitySettings::NextTextSize(AccessibilitySettings::TextSizePercent()));
  Refresh();
}

void AccessibilityRows::ClickReducedMotion() {
  AccessibilitySettings::SetReducedMotion(!AccessibilitySettings::ReducedMotion());
  Refresh();
}

void AccessibilityRows::Refresh() {
  if (textSizeValue) textSizeValue->text = TextSizeText(AccessibilitySettings::TextSizePercent());
  if (motionOffObj) motionOffObj->SetActive(!AccessibilitySettings::ReducedMotion());
}

}  // namespace vel
