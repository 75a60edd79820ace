// Screenshot sharing (class-wide): hands a PNG file of the data folder to the outside share
// library on a device (QelShareBridgeAndroid); elsewhere the file stays where it is, logged.
#pragma once

#include <string>

namespace vel {

class QelShare {
 public:
  static void ShareScreenShot(const std::string& path);
};

}  // namespace vel
