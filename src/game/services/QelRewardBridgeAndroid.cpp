// Reward-page calls by class path and method name (see QelRewardBridgeAndroid.h).
#include "game/services/QelRewardBridgeAndroid.h"

#include "platform/log.h"

namespace vel {

void QelRewardBridgeAndroid::ShowRewardDialog() {
  Log("showRewardDialog");
  AndroidBridge* java = &java_;
  java_.RunOnUiThread(
      [java] { java->CallStatic(kClass, "showRewardDialog", {JavaRef::Activity()}); });
}

void QelRewardBridgeAndroid::ShowRewardPage() {
  Log("showRewardActivity");
  AndroidBridge* java = &java_;
  java_.RunOnUiThread(
      [java] { java->CallStatic(kClass, "showRewardActivity", {JavaRef::Activity()}); });
}

}  // namespace vel
