// The choice of ad bridges (see AdBridges.h).
#include "game/services/AdBridges.h"

#include "game/services/BannerAdBridgeAndroid.h"
#include "game/services/DLVideoAdBridgeAndroid.h"
#include "game/services/DesktopAds.h"
#include "game/services/ExitAdBridgeAndroid.h"
#include "game/services/InterstitialAdBridgeAndroid.h"
#include "game/services/VideoAdBridgeAndroid.h"
#include "platform/log.h"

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

namespace {

// The banner, promotional-video and exit units exist on a device only: elsewhere there is no Java
// to call, so the do-nothing base (never ready) stands in, and says so once for each unit.
template <class Base>
std::unique_ptr<Base> DeviceOnly(const char* unit, const char* provider) {
  static bool said = false;
  if (!said)
    Log(std::string("AdBridges: no Android device, so the ") + unit +
        " does nothing and is never ready (" + provider + " shows it on a device)");
  said = true;
  return std::make_unique<Base>();
}

}  // namespace

std::unique_ptr<IBannerAdBridge> AdBridges::MakeBanner() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<BannerAdBridgeAndroid>(*device);
  return DeviceOnly<IBannerAdBridge>("banner", "BannerAdBridgeAndroid");
}

std::unique_ptr<IDLVideoAdBridge> AdBridges::MakeDLVideo() {
  if (AndroidBridge* device = DeviceBridge())
    return std::make_unique<DLVideoAdBridgeAndroid>(*device);
  return DeviceOnly<IDLVideoAdBridge>("promotional video", "DLVideoAdBridgeAndroid");
}

std::unique_ptr<IExitAdBridge> AdBridges::MakeExit() {
  if (AndroidBridge* device = DeviceBridge()) return std::make_unique<ExitAdBridgeAndroid>(*device);
  return DeviceOnly<IExitAdBridge>("exit ad", "ExitAdBridgeAndroid");
}

}  // namespace vel
