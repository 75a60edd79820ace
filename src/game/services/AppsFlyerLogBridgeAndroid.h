// AppsFlyer on a device: static methods of "com.logevent.af.QelAppsFlyerLog", called directly
// from the main thread with the application context first.
#pragma once

#include "game/services/IAppsFlyerLogBridge.h"

namespace vel {

class AppsFlyerLogBridgeAndroid : public IAppsFlyerLogBridge {
 public:
  static constexpr const char* kClass = "com.logevent.af.QelAppsFlyerLog";

  explicit AppsFlyerLogBridgeAndroid(AndroidBridge& bridge) : bridge_(bridge) {}
  void Send(const std::string& method, const JavaArgs& extra) override;

 private:
  AndroidBridge& bridge_;
};

}  // namespace vel
