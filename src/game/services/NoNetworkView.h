// The short no-network notice ("Views/Other/NoNetworkView"): the backdrop darkens to half-black
// while the tip fades in, holds, and both fade out; then the notice closes itself. Text 1.2 s in,
// 1.8 s held, 1.2 s out; backdrop 1.2 s in, 2 s held, 1.2 s out (4.4 s in all). Its openers show
// it only when NetworkTools::ShouldShowNoNetwork() says so.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class NoNetworkView : public Component {
  VEL_COMPONENT(NoNetworkView)
 public:
  static constexpr const char* kPath = "Views/Other/NoNetworkView";
  Ref<Image> bgImage;
  Ref<Text> tipText;
  Ref<Image> panelImage;  // behind the tip; fades with it (may be empty)

  void onStart() override;
  // Hides and destroys the notice.
  void Close();
};

}  // namespace vel
