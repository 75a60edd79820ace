// The share facade's choice of bridge (see QelShare.h).
#include "game/services/QelShare.h"

#include "game/services/QelShareBridgeAndroid.h"

namespace vel {

void QelShare::ShareScreenShot(const std::string& path) {
  if (AndroidBridge* device = DeviceBridge()) {
    QelShareBridgeAndroid(*device).ShareScreenShot(path);
    return;
  }
  IQelShareBridge().ShareScreenShot(path);
}

}  // namespace vel
