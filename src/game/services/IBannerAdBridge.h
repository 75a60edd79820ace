// The banner bridge behind a BannerAd unit. This base does nothing; BannerAdBridgeAndroid calls
// the outside Java library.
#pragma once

#include "game/services/AdEvent.h"

namespace vel {

enum class AdPosition { Top = 0, Bottom = 1 };

class IBannerAdBridge {
 public:
  virtual ~IBannerAdBridge() = default;
  virtual void Create(int /*placementId*/, AdPosition /*position*/, AdEventSink /*sink*/) {}
  virtual void LoadAd() {}
  virtual void Show() {}
  virtual void HideAd() {}
  virtual void Dispose() {}
};

}  // namespace vel
