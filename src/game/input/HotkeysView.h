// The list of the main screen's keys (F1 or ?): a pop-up that closes itself from its button; the
// keys themselves live in DesktopHotkeys, which also closes it on Esc or a second F1.
#pragma once

#include "platform/scene.h"

namespace vel {

class HotkeysView : public Component {
  VEL_COMPONENT(HotkeysView)
 public:
  void Close();
};

}  // namespace vel
