// A confirmation before a step that replaces the player's save ("Views/Home/ConfirmView"): a
// question, an OK button labelled with the step ("Restore") and Cancel. Any screen that restores,
// imports or resets a save asks through `Show`, so every such question looks and behaves alike;
// the step runs only on OK, and either button closes the view.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ConfirmView : public Component {
  VEL_COMPONENT(ConfirmView)
 public:
  static constexpr const char* kViewPath = "Views/Home/ConfirmView";

  Ref<Node> panelView;
  Ref<Text> bodyText, okText, cancelText;

  // Opens the question under `parent` (the scene's "Canvas" when null). `question` is shown as
  // it is; `okTerm` names the OK button. Null (and the log says why) when the view is missing.
  static ConfirmView* Show(Node* parent, const std::string& question, const std::string& okTerm,
                           std::function<void()> onOk);

  void onStart() override;
  void ClickOkBtn();
  void ClickCancelBtn();

 private:
  void Close();
  std::function<void()> onOk_;
};

}  // namespace vel
