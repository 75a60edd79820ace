// The two accessibility rows of the settings page: the text size (each press steps 100 -> 125 ->
// 150 -> 100 %, every label of the game re-laid out at once) and the reduced-motion switch.
// Both show what is stored each time the page is shown.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class AccessibilityRows : public Component {
  VEL_COMPONENT(AccessibilityRows)
 public:
  Ref<Text> textSizeValue;  // "125%"
  Ref<Node> motionOffObj;   // the switch's "off" look, shown while motion is full

  void ClickTextSize();
  void ClickReducedMotion();
  // The row's value for a text size, in the language in use ("125%", "125 %", "125٪").
  static std::string TextSizeText(int percent);

  void onActivate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace vel
