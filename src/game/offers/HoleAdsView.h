// The black hole's offer on the galaxy map ("Views/Home/HoleAdsView"): after a video, the whole
// universe starts again (every galaxy's progress cleared) and the galaxy map opens afresh.
// Offered only under the galaxy map's screen once the Orion galaxy is far enough; otherwise the
// locked label shows and the button stays disabled. A video that fails or is closed early just
// closes the offer. No subscriber shortcut.
#pragma once

#include <string>

#include "game/offers/OfferView.h"

namespace vel {

class HoleAdsView : public OfferView {
  VEL_COMPONENT(HoleAdsView)
 public:
  static constexpr const char* kPath = "Views/Home/HoleAdsView";
  static constexpr float kOpenSeconds = 0.4f;

  Ref<Node> lockedLabel, resetLabel;  // the button's two labels
  Ref<Text> lockText;
  std::string galaxyScene = "MyGalaxy";  // the scene the reset opens
  bool unlocked = false;

  void onStart() override;
  // The universe reset: progress cleared, `scene` (the galaxy map) loaded.
  static void ResetData(const std::string& scene);

 protected:
  void WatchVideo() override;
};

}  // namespace vel
