// The interstitial bridge behind an InterstitialAd unit. This base does nothing (a show reports
// nothing either); InterstitialAdBridgeAndroid calls the outside Java library, DesktopAds makes
// the desktop's own.
#pragma once

#include "game/services/AdEvent.h"

namespace vel {

class IInterstitialAdBridge {
 public:
  virtual ~IInterstitialAdBridge() = default;
  virtual void Create(int /*placementId*/, AdEventSink /*sink*/) {}
  virtual void FillAd() {}
  virtual void ShowAd() {}
  virtual void Destroy() {}
};

}  // namespace vel
