// The ad bridges of the platform: the Android ones on a device, the desktop's own sponsor break
// (DesktopAds) elsewhere.
#pragma once

#include <memory>

#include "game/services/IInterstitialAdBridge.h"
#include "game/services/IVideoAdBridge.h"

namespace vel {

class AdBridges {
 public:
  static std::unique_ptr<IVideoAdBridge> MakeVideo();
  static std::unique_ptr<IInterstitialAdBridge> MakeInterstitial();
};

}  // namespace vel
