// The promotional-video bridge behind a DLVideoAd unit. This base does nothing and is never ready
// (the desktop's form); DLVideoAdBridgeAndroid calls the outside Java library.
#pragma once

#include "game/services/AdEvent.h"

namespace vel {

class IDLVideoAdBridge {
 public:
  virtual ~IDLVideoAdBridge() = default;
  virtual void Create(int /*x*/, int /*y*/, AdEventSink /*sink*/) {}
  virtual void LoadAd() {}
  virtual bool IsReadyToShow() { return false; }
  virtual void Show() {}
  virtual void HideAd() {}
  virtual void SetPosition(int /*x*/, int /*y*/) {}
  virtual void Dispose() {}
};

}  // namespace vel
