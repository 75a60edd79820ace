// A loading screen: shows one of the localized science tips and a progress bar while the galaxy
// map loads in the background, then opens it half a second after the bar is full. The bar eases
// towards the load's progress and jumps its target to full once the load is ready (0.9).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class AsyncLoadScene : public Component {
  VEL_COMPONENT(AsyncLoadScene)
 public:
  static constexpr const char* TARGET_SCENE = "MyGalaxy";
  static constexpr int kTipCount = 21;  // terms science_0 .. science_20

  std::shared_ptr<AsyncOperation> operation;  // the pending load
  bool isLoading = false;                     // the bar is being driven
  float targetValue = 0;                      // progress the bar moves towards
  float loadingValue = 0;                     // progress the bar shows
  float loadingSpeed = 4;                     // speed factor of the bar's easing
  Ref<Node> loadUI;                           // the loading panel
  Ref<Image> loadProgress;                    // the bar (its fill amount)
  std::vector<std::string> strs;              // allocated with the tip; not read
  Ref<Text> loadText;                         // the tip line

  void onStart() override;
  void onFrame() override;
  // Picks a random tip and shows it in the current language (aligned right in Arabic).
  void InitText();
  Routine AsyncLoading(std::string sceneName);
  Routine OpenScene();
};

}  // namespace vel
