// The choice of ad bridges (see AdBridges.h).
#include "game/services/AdBridges.h"

#include "game/services/BannerAdBridgeAndroid.h"
#include "game/services/DLVideoAdBridgeAndroid.h"
#include "game/services/DesktopAds.h"
#include "game/services/ExitAdBridgeAndroid.h"
#include "game/services/InterstitialAdBridgeAndroid.h"
#include "game/services/VideoAdBridgeAndroid.h"

namespace vel {

std::unique_ptr<IVideoAdBridge> AdBridges::MakeVideo() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<VideoAdBridgeAndroid>(*device);
  return Services::Get<DesktopAds>().MakeVideo();
}

std::unique_ptr<IInterstitialAdBridge> AdBridges::MakeInterstitial() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<InterstitialAdBridgeAndroid>(*device);
  return Services::Get<DesktopAds>().MakeInterstitial();
}

std::unique_ptr<IBannerAdBridge> AdBridges::MakeBanner() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<BannerAdBridgeAndroid>(*device);
  return std::make_unique<IBannerAdBridge>();
}

// On a device only: elsewhere there is no Java to call, so the do-nothing base (never ready).
std::unique_ptr<IDLVideoAdBridge> AdBridges::MakeDLVideo() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<DLVideoAdBridgeAndroid>(*device);
  return std::make_unique<IDLVideoAdBridge>();
}

std::unique_ptr<IExitAdBridge> AdBridges::MakeExit() {
  if (AndroidBridge* device = DeviceBridge()) return std::make_unique<ExitAdBridgeAndroid>(*device);
  return std::make_unique<IExitAdBridge>();
}

}  // namespace vel
