// AppsFlyer calls by class path and method name (see AppsFlyerLogBridgeAndroid.h).
#include "game/services/AppsFlyerLogBridgeAndroid.h"

namespace vel {

void AppsFlyerLogBridgeAndroid::Send(const std::string& method, const JavaArgs& extra) {
  JavaArgs args{JavaRef::Context()};
  args.insert(args.end(), extra.begin(), extra.end());
  bridge_.CallStatic(kClass, method, args);
}

}  // namespace vel
