// Coin and diamond rewards that fly in through the collect view ("Views/Main/CollectEffectView")
// under a screen, each paid exactly once: when its icons arrive, at once when the view cannot be
// loaded, or by Pay when its view was destroyed before they arrived (or the screen leaves). A
// screen pays what is left before its production loop saves, so nothing in the air is lost.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace vel {

class RewardFlights {
 public:
  // Starts a fly-in of `type` (ICollectEffect::kCoins or kDiamonds) under `parent`; `pay` runs
  // once. Without the view, `missingLine` (when not empty) is logged and `pay` runs now.
  void Start(Node* parent, int type, std::function<void()> pay, const std::string& missingLine);
  // Pays every flight still in the air (`all`) or only those whose view is gone, and forgets the
  // paid ones.
  void Pay(bool all);
  bool Empty() const { return pending_.empty(); }

 private:
  struct Pending {
    Ref<Node> view;
    std::function<void()> pay;
    std::shared_ptr<bool> paid;
  };
  std::vector<Pending> pending_;
};

}  // namespace vel
