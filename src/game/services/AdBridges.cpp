// The choice of ad bridges (see AdBridges.h).
#include "game/services/AdBridges.h"

#include "game/services/DesktopAds.h"
#include "game/services/InterstitialAdBridgeAndroid.h"
#include "game/services/VideoAdBridgeAndroid.h"

namespace vel {

// Both factories ask DeviceBridge() on every call: a non-null result gives a new Android bridge
// that works through that device object, and null hands the request to the DesktopAds service. The
// caller owns the returned bridge.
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

}  // namespace vel
