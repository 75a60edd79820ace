// Rating calls by class path and method name (see AppRaterBridgeAndroid.h).
#include "game/services/AppRaterBridgeAndroid.h"

namespace vel {

void AppRaterBridgeAndroid::ShowRatingDialog() {
  AndroidBridge* java = &java_;
  java_.RunOnUiThread(
      [java] { java->CallStatic(kClass, "showRatingDialogUntilPermit", {JavaRef::Activity()}); });
}

void AppRaterBridgeAndroid::SetFirstShowTime(int time) {
  AndroidBridge* java = &java_;
  java_.RunOnUiThread([java, time] { java->CallStatic(kClass, "setFirstShowTime", {time}); });
}

}  // namespace vel
