// The save code's pop-up on the backups page ("Views/Home/SaveCodeView"): after an export, the
// start and end of the code and how long it is (the whole code is on the clipboard); after an
// import that is refused, why, and that nothing was changed. One OK button closes it.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SaveCodeView : public Component {
  VEL_COMPONENT(SaveCodeView)
 public:
  static constexpr const char* kViewPath = "Views/Home/SaveCodeView";
  // Characters of the code shown at its start and at its end.
  static constexpr size_t kShownEnds = 48;

  Ref<Node> panelView, codeBox;
  Ref<Text> titleText, bodyText, codeText, okText;

  // Opens the pop-up under the scene's "Canvas": `titleTerm` over `body` (shown as it is) and,
  // when `code` is not empty, its two ends in a box. Null (the loader has said why) when the
  // view is missing.
  static SaveCodeView* Show(const std::string& titleTerm, const std::string& body,
                            const std::string& code);
  // "VELUNARA-SAVE-1:eJz…Qw==": the code's two ends, or the whole code when it is short.
  static std::string Excerpt(const std::string& code);

  void onStart() override;
  void ClickOkBtn();
};

}  // namespace vel
