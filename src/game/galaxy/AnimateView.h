// A view-stack screen with an animation controller on its node: entering fires the trigger
// "OnEnter", exiting fires "OnExit" (the clips of the view's template say what they do).
#pragma once

#include "game/galaxy/BaseView.h"
#include "platform/ui.h"

namespace vel {

class AnimateView : public BaseView {
 public:
  void OnEnter(BaseContext& context) override;
  void OnExit(BaseContext& context) override;

 protected:
  // The Animator on the view's node; a view without one skips its triggers.
  void SetTrigger(const char* trigger);
};

}  // namespace vel
