// The "More games" screen of the view stack, opened from the settings: it hosts the
// cross-promotion panel (MyCrossShare on the same node). Each time it opens it shows the next
// title in turn with its trailer; its next button moves on to the title after, its close button
// (or leaving the stack) hides the panel and stops the trailer.
#pragma once

#include "game/galaxy/AnimateView.h"
#include "game/galaxy/BaseContext.h"
#include "platform/scene.h"

namespace vel {

class CrossShareView : public AnimateView {
  VEL_COMPONENT(CrossShareView)
 public:
  static constexpr const char* kPath = "Views/Home/CrossShareView";

  void OnEnter(BaseContext& context) override;
  void OnExit(BaseContext& context) override;
  void ClickNext();
  void ClickClose();
};

// The screen's entry on the view stack.
class CrossShareViewContext : public BaseContext {
 public:
  CrossShareViewContext() : BaseContext(UIType(CrossShareView::kPath)) {}
};

}  // namespace vel
