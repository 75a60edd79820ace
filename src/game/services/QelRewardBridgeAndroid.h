// The audience reward page on a device: static "showRewardDialog" and "showRewardActivity"(host
// activity) of "com.qel.dralo.QelAudience", posted to the Android UI thread, each logged first.
#pragma once

#include "game/services/IQelRewardBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class QelRewardBridgeAndroid : public IQelRewardBridge {
 public:
  static constexpr const char* kClass = "com.qel.dralo.QelAudience";
  explicit QelRewardBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void ShowRewardDialog() override;
  void ShowRewardPage() override;

 private:
  AndroidBridge& java_;
};

}  // namespace vel
