// The staged reveal of a terms page: its second text block shows 0.5 s and its third 1 s after
// the page starts (scaled time), so the page reads top down.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class TermsScript2 : public Component {
  VEL_COMPONENT(TermsScript2)
 public:
  static constexpr float kSecondDelay = 0.5f;
  static constexpr float kThirdDelay = 1.0f;

  Ref<Node> text2;
  Ref<Node> text3;

  void onStart() override;

 private:
  Routine Reveal();
};

}  // namespace vel
