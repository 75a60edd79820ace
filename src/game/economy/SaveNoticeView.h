// The save notice of the main screen ("Views/Main/SaveNoticeView"): tells the player, once per
// run, that a damaged save was kept aside (and where) or that progress cannot be saved. Opened by
// `ShowPending` at the main scene's start and after a save point that failed; closed by its OK
// button.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SaveNoticeView : public Component {
  VEL_COMPONENT(SaveNoticeView)
 public:
  static constexpr const char* kViewPath = "Views/Main/SaveNoticeView";

  Ref<Node> panelView;
  Ref<Text> titleText, bodyText;

  void onStart() override;
  void ClickCloseBtn();

  // Opens the notice under `canvas` (the scene's "Canvas" when null) with every notice not yet
  // shown, or adds them to a notice already open. Returns the view, or null when nothing is
  // pending.
  static SaveNoticeView* ShowPending(Node* canvas = nullptr);

  // The text of the notices not yet shown, one paragraph each, in the current language.
  static std::string PendingText();
};

}  // namespace vel
