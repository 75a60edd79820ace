// The screenshot-share bridge behind QelShare. This base only logs the file it was given (desktop
// runs: the PNG stays in the data folder); QelShareBridgeAndroid calls "com.share.QelShare".
#pragma once

#include <string>

#include "platform/log.h"

namespace vel {

class IQelShareBridge {
 public:
  virtual ~IQelShareBridge() = default;
  virtual void ShareScreenShot(const std::string& path) {
    Log("QelShare: no Android device to share with; the screenshot stays at " + path);
  }
};

}  // namespace vel
