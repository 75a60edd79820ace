// The coin or diamond swarm that flies to its counter (`CollectEffectScript` of the view
// "Views/Main/CollectEffectView"): callers load the view, take this face from it with
// Services::On, and start it with a callback that refreshes their counter. Until the effect is
// built, the callback runs at once so that no reward is lost.
#pragma once

#include <functional>

#include "platform/services.h"

namespace vel {

class ICollectEffect {
  VEL_FACE(ICollectEffect, "CollectEffectScript")
 public:
  static constexpr int kCoins = 0;
  static constexpr int kDiamonds = 1;
  // The view that carries the effect, placed under the screen that pays the reward.
  static constexpr const char* kView = "Views/Main/CollectEffectView";

  virtual ~ICollectEffect() = default;
  // `type` 0: coins, any other value: diamonds. `onCollected` runs once, when the icons arrive.
  virtual void StartCollectEffect(int /*type*/, std::function<void()> onCollected) {
    if (onCollected) onCollected();
  }
};

}  // namespace vel
