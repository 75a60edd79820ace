// The rating dialog on a device: static "showRatingDialogUntilPermit"(host activity) and
// "setFirstShowTime"(int) of "com.grade.Grade", both posted to the Android UI thread.
#pragma once

#include "game/services/IAppRaterBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class AppRaterBridgeAndroid : public IAppRaterBridge {
 public:
  static constexpr const char* kClass = "com.grade.Grade";
  explicit AppRaterBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void ShowRatingDialog() override;
  void SetFirstShowTime(int time) override;

 private:
  AndroidBridge& java_;
};

}  // namespace vel
