// The AppsFlyer bridge: attribution events, each a static method of
// "com.logevent.af.QelAppsFlyerLog" taking the application context first and then the event's
// own arguments. This base does nothing (desktop runs); AppsFlyerLogBridgeAndroid calls Java.
#pragma once

#include <string>

#include "platform/android_bridge.h"

namespace vel {

class IAppsFlyerLogBridge {
 public:
  virtual ~IAppsFlyerLogBridge() = default;
  virtual void Send(const std::string& /*method*/, const JavaArgs& /*extra*/) {}
};

}  // namespace vel
