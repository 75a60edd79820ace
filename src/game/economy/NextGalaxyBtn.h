// A stand-alone button that moves the player to the next galaxy, labelled with the term
// "NextGalaxy".
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class NextGalaxyBtn : public Component {
  VEL_COMPONENT(NextGalaxyBtn)
 public:
  Ref<Button> nextBtn;
  Ref<Text> nextText;

  void onStart() override;
  void ClickNext();
};

}  // namespace vel
