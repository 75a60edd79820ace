// The device on Android: addresses open in the system's browser and shares go to the system's
// share sheet, each an Intent started by the host activity on its UI thread through the Android
// bridge (OpenURL: ACTION_VIEW of the address; Share: ACTION_SEND of the text and, for a picture,
// a content address of the app's file provider, through the chooser). Only http and https
// addresses open, and only pictures of the data folder by plain name are shared, so nothing a
// caller passes can start another kind of request or expose another file. Without the bridge
// (before the activity's create, or off a device) the base Device's forms stand in.
#pragma once

#include <string>

#include "platform/device.h"

namespace vel {
class AndroidBridge;
}

namespace vel::jni {

class AndroidDevice : public Device {
 public:
  // `fileAuthority`: the authority of the app's file provider, which maps "share/<name>" to the
  // data folder's file <name> (configuration of the port's manifest).
  explicit AndroidDevice(std::string fileAuthority = "org.velunara.Velunara.files");

  void OpenURL(const std::string& url) override;
  void Share(const std::string& text, const std::string& imagePath) override;

  // An address that may be opened: http or https, a host, no spaces or control characters.
  static bool IsWebAddress(const std::string& url);
  // The content address of the data folder's picture at `path`, or empty (with a log line) when
  // the path is not a plain file name of that folder.
  std::string ContentAddress(const std::string& path) const;

 private:
  // The Android bridge, or null (saying once that the base Device's forms stand in until the
  // host activity's create provides it).
  AndroidBridge* Bridge();

  std::string authority_;
  bool saidStandIn_ = false;
};

}  // namespace vel::jni
