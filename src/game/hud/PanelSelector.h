// The x1 / x10 / Max selector over a screen's upgrade list, shared by the main screen and the
// single-planet screen: choosing a button whitens its image and labels, dims the other two to
// "FFFFFF88" and gives a light, medium or heavy haptic tick. The screen keeps the chosen index
// and hands its roster the panel number (1, 10 or 100) before refreshing the list.
#pragma once

#include "platform/ui.h"

namespace vel {

class PanelSelector {
 public:
  // The grades one press of the list buys with button `index` (0 = x1, 1 = x10, 2 = Max).
  static int PanelNumber(int index);
  // Shows button `index` (held within 0..2) chosen, skipping missing buttons, and gives its tick.
  // Returns the index shown.
  static int Select(Button* x1, Button* x10, Button* xMax, int index);
};

}  // namespace vel
