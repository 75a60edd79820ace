// The rewarded-video bridge behind a VideoAd unit. This base does nothing and is never playable;
// VideoAdBridgeAndroid calls the outside Java library, DesktopAds makes the desktop's own.
#pragma once

#include "game/services/AdEvent.h"

namespace vel {

class IVideoAdBridge {
 public:
  virtual ~IVideoAdBridge() = default;
  // Makes the outside unit for `placementId`; its events go to `sink`.
  virtual void Create(int /*placementId*/, AdEventSink /*sink*/) {}
  virtual void LoadAd() {}
  virtual bool IsAdPlayable() { return false; }
  virtual void PlayAdVideo() {}
  // Drops the outside unit; no event follows.
  virtual void Dispose() {}
};

}  // namespace vel
