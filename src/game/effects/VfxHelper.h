// Tap feedback of the main, single-planet and big bang scenes: a pop at the touched point and a
// "+amount" 3D text that rises 0.55 and fades over a second, both taken from the per-template
// pool and handed back after exactly 1 s of game time. The return queue is this component's own,
// so it ends with it; at teardown the pools are disposed, and the next scene makes fresh copies.
// A copy handed back has its tweens killed, so a reused text never carries its last rise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/effects/ITapEffects.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace vel {

class VfxHelper : public Component, public ITapEffects {
  VEL_COMPONENT(VfxHelper)
 public:
  static constexpr float kLifetime = 1.0f;

  Ref<Node> objectPoolTrans;                              // not used
  std::string touchPopGo = "Prefabs/Effects/TouchPop";    // template of the pop
  std::string moneyTextGo = "Prefabs/Effects/MoneyText";  // template of the floating amount

  void PlayTouchPop(Vector3 position, int num) override;
  void PlayMoneyTextUp(Vector3 startPos, int cutNum, Node* parent) override;

  // The text a floating amount shows: "+" and the big-money form of `num`.
  static std::string AmountText(int num);

  void onCreate() override;
  void onFrame() override;
  void onTeardown() override;

 private:
  struct Due {
    Ref<Node> object;
    Ticks at;
  };
  void ReturnLater(Node* object);
  std::shared_ptr<NodeTemplate> pop_, text_;
  std::vector<Due> due_;
};

}  // namespace vel
