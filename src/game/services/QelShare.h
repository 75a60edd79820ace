// Screenshot sharing (class-wide): hands a PNG file of the data folder to the outside share
// library on a device (QelShareBridgeAndroid); elsewhere the file stays where it is, logged.
#pragma once

#include <string>

namespace vel {

class QelShare {
 public:
  static void ShareScreenShot(const std::string& path);
  // Through the dispatcher, at the end of this frame: captures the screen into the data folder as
  // "screencapture" + the local time ("yyyyMMddHHmmssffff") + ".png", logs its path and shares
  // it (ShareScreenShot). Main thread.
  static void ShareScreenCapture();
};

}  // namespace vel
