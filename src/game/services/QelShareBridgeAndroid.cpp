// Screenshot-share calls by class path and method name (see QelShareBridgeAndroid.h).
#include "game/services/QelShareBridgeAndroid.h"

namespace vel {

void QelShareBridgeAndroid::ShareScreenShot(const std::string& path) {
  Log("==========QelShareBridgeAndroid ShareScreenShot");
  AndroidBridge* java = &java_;
  java_.RunOnUiThread([java, path] {
    Log("==========CallStatic ShareScreenShot");
    java->CallStatic(kClass, "shareScreenShot", {JavaRef::Activity(), path});
  });
}

}  // namespace vel
