// The exit-ad bridge behind an ExitAd unit. This base does nothing; ExitAdBridgeAndroid calls the
// outside Java library.
#pragma once

#include "game/services/AdEvent.h"

namespace vel {

class IExitAdBridge {
 public:
  virtual ~IExitAdBridge() = default;
  virtual void Create(int /*placementId*/, AdEventSink /*sink*/) {}
  virtual void Load() {}
  virtual void Show() {}
  virtual void AppExit() {}
  virtual void Fill() {}
  virtual void Close() {}
  virtual void Dispose() {}
};

}  // namespace vel
