// The desktop store's confirmation ("Views/Other/StoreConfirmView", its own canvas above every
// other): what is being bought, a plain line that no money is taken, and Buy and Cancel.
// onAnswer runs once (true: bought); the view then destroys itself.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class StoreConfirmView : public Component {
  VEL_COMPONENT(StoreConfirmView)
 public:
  Ref<Text> productText;  // "500 diamonds", "Weekly subscription", ...
  Ref<Text> iconText;     // the product's icon
  std::string productId;

  std::function<void(bool confirmed)> onAnswer;

  // The view on top of the running scene; null (logged) when the template is missing.
  static StoreConfirmView* Open(const std::string& productId);
  // The player-facing name of a product, in the current language.
  static std::string ProductName(const std::string& productId);

  void onStart() override;
  void ClickConfirm() { Answer(true); }
  void ClickCancel() { Answer(false); }

 private:
  void Refresh();
  void Answer(bool confirmed);
  bool answered_ = false;
};

}  // namespace vel
