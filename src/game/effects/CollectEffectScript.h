// The coin or diamond swarm of a collect-effect view ("Views/Main/CollectEffectView",
// "View2/CollectEffectView"): `coinCount` icons burst out from the view's centre for 0.3 s, fly
// to the coin or diamond counter from 0.4 s to 0.9 s, vanish at 1 s, and the view removes itself.
// The caller's callback (which pays or refreshes the counter) runs exactly once: when the icons
// have arrived, or at once when the view is torn down early (a scene change mid-flight). A start
// while an effect runs is ignored. Play() loads the view and pays at once when it is missing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/effects/ICollectEffect.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CollectEffectScript : public Component, public ICollectEffect {
  VEL_COMPONENT(CollectEffectScript)
 public:
  int coinCount = 12;
  Ref<Node> coinTemplate, endPointTrans;      // coin icon and the coin counter
  Ref<Node> diamondTemplate, endPointTrans2;  // diamond icon and the diamond counter
  Ref<Text> moneyText;

  std::vector<Ref<Node>> coinGoList;
  bool isRuning = false;

  // Loads `viewPath` under `parent` (the canvas when null) and starts it; when the view cannot
  // be loaded, `onCollected` runs at once so that nothing is lost.
  static void Play(const std::string& viewPath, Node* parent, int type,
                   std::function<void()> onCollected);

  void StartCollectEffect(int type, std::function<void()> onCollected) override;
  void ClickCollectEffect() { StartCollectEffect(kCoins, nullptr); }
  void SetInvisibleMoneyText();

  void onTeardown() override;

 private:
  Routine Collect(int type);
  void Pay();
  std::function<void()> callback_;
};

}  // namespace vel
