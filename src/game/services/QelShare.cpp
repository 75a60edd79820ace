// The share facade's choice of bridge (see QelShare.h).
#include "game/services/QelShare.h"

#include "game/services/Loom.h"
#include "game/services/QelShareBridgeAndroid.h"
#include "game/services/ShareFileNames.h"
#include "game/startup/DateTools.h"
#include "platform/device.h"
#include "platform/routine.h"

namespace vel {

// Sends a finished PNG to the platform's share bridge, chosen anew on each call.
// ShareScreenCapture feeds it: a routine on the dispatcher waits for the frame's end, requests the
// capture, and the capture's callback passes the resulting path here.
void QelShare::ShareScreenShot(const std::string& path) {
  if (AndroidBridge* device = DeviceBridge()) {
    QelShareBridgeAndroid(*device).ShareScreenShot(path);
    return;
  }
  IQelShareBridge().ShareScreenShot(path);
}

void QelShare::ShareScreenCapture() {
  Loom* loom = Loom::Current();
  // Without a dispatcher there is nothing to run the routine, so no capture is made.
  if (!loom) return;
  loom->StartRoutine([]() -> Routine {
    co_await EndOfFrame();
    std::string name = ShareFileNames::ScreenCapture(DateTools::LocalNow());
    Device::Current().CaptureScreenshot(name, [](const std::string& path) {
      if (path.empty()) return;  // the device said why
      Log("===========fileName : " + path);
      ShareScreenShot(path);
    });
  }());
}

}  // namespace vel
