// Screenshot sharing on a device: static "shareScreenShot"(host activity, path) of
// "com.share.QelShare", posted to the Android UI thread, with the log lines before and in it.
#pragma once

#include "game/services/IQelShareBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class QelShareBridgeAndroid : public IQelShareBridge {
 public:
  static constexpr const char* kClass = "com.share.QelShare";
  explicit QelShareBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void ShareScreenShot(const std::string& path) override;

 private:
  AndroidBridge& java_;
};

}  // namespace vel
