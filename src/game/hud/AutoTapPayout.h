// One automatic tap of a screen that plays (the auto-tap buff taps four times a second), shared
// by the main screen and the single-planet screen: the tap pop with the amount at the auto-tap
// hand, seen by the screen's camera, while the screen's HUD is shown; then the amount paid into
// the production loop and, when asked, a light haptic tick. Without a production loop a pop of 1
// shows and nothing is paid. What a tap is worth is each screen's own rule.
#pragma once

#include "game/economy/IProductionLoop.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class AutoTapPayout {
 public:
  // The screen's nodes a tap uses: the auto-tap hand (where the pop shows), the camera node it
  // is seen by (the main camera when unset) and the HUD (no pop while it is hidden).
  struct Parts {
    Node* hand = nullptr;
    Node* camera = nullptr;
    Node* hud = nullptr;
  };
  // The pop, then `amount` into `loop` (when there is one), then the tick when `viber`.
  static void Pay(IProductionLoop* loop, int amount, const Parts& screen, bool viber);
  // Where the pop shows: the hand's screen point 5 units in front of the camera; the origin
  // without a hand or when the camera node has no camera.
  static Vector3 PopPoint(const Parts& screen);
};

}  // namespace vel
