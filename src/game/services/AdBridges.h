// The ad bridges of the platform: the Android ones on a device; elsewhere the desktop's own
// sponsor break (DesktopAds) for the rewarded video and the interstitials, and the do-nothing
// bases for the banner, the promotional video and the exit ad.
#pragma once

#include <memory>

#include "game/services/IBannerAdBridge.h"
#include "game/services/IDLVideoAdBridge.h"
#include "game/services/IExitAdBridge.h"
#include "game/services/IInterstitialAdBridge.h"
#include "game/services/IVideoAdBridge.h"

namespace vel {

class AdBridges {
 public:
  static std::unique_ptr<IVideoAdBridge> MakeVideo();
  static std::unique_ptr<IInterstitialAdBridge> MakeInterstitial();
  static std::unique_ptr<IBannerAdBridge> MakeBanner();
  static std::unique_ptr<IDLVideoAdBridge> MakeDLVideo();
  static std::unique_ptr<IExitAdBridge> MakeExit();
};

}  // namespace vel
