// The closing row of the upgrade list: locked with a count of the planets still to complete,
// then a button (with an attention animation) that moves the player to the next galaxy. The
// move itself is shared with the stand-alone next-galaxy button.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class NextGalaxyItem : public Component {
  VEL_COMPONENT(NextGalaxyItem)
 public:
  static constexpr int kLastGalaxy = 6;
  static constexpr const char* kAttentionClip = "Attention";

  Ref<Button> nextBtn;
  Ref<Node> lockImgGo;
  Ref<Animator> animator;  // the button's attention animation
  Ref<Image> uiEffect;     // greyscale while locked
  Ref<Text> unlockText;
  Ref<Text> nextText;  // the button's label, the term "NextGalaxy"

  void onStart() override;

  // `unlockNum` planets of the galaxy are not complete yet; at 0 the button appears.
  void RefreshView(int unlockNum, int galaxyIndex);
  void ClickNext();

  // Leaves for the next galaxy: a wallet still in smaller units is divided by 1000 once (on the
  // live record of "MainContainer"), the galaxy index rises and "MyGame" loads again. Refused,
  // with a log line, from the last galaxy. Returns whether the scene load was asked for.
  static bool MoveToNextGalaxy(bool logMoneyLevel);
};

}  // namespace vel
