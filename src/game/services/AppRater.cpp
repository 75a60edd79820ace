// The rating facade's choice of bridge and its face (see AppRater.h).
#include "game/services/AppRater.h"

#include "game/services/AppRaterBridgeAndroid.h"
#include "game/services/IRatingPrompt.h"
#include "platform/log.h"

namespace vel {

namespace {
// Sends each rating call to a bridge chosen at the moment of the call. WithRater creates the
// bridge on its stack and lends it to the given function, which must not keep the reference;
// RatingPrompt offers the same static calls as a service.
template <class F>
void WithRater(F&& f) {
  if (AndroidBridge* device = DeviceBridge()) {
    // This object is gone before the posted UI work may run; that work captures the AndroidBridge
    // pointer instead.
    AppRaterBridgeAndroid android(*device);
    f(static_cast<IAppRaterBridge&>(android));
    return;
  }
  static bool said = false;
  if (!said) {
    said = true;
    Log("AppRater: no Android device, so the rating dialog is not shown (AppRaterBridgeAndroid "
        "asks for it on a device)");
  }
  IAppRaterBridge none;
  f(none);
}

class RatingPrompt : public IRatingPrompt {
 public:
  void SetFirstShowTime(int time) override { AppRater::SetFirstShowTime(time); }
  void ShowRatingDialog() override { AppRater::ShowRatingDialog(); }
};
VEL_SERVICE_SINGLETON(IRatingPrompt, RatingPrompt);
}  // namespace

void AppRater::ShowRatingDialog() {
  WithRater([](IAppRaterBridge& b) { b.ShowRatingDialog(); });
}

void AppRater::SetFirstShowTime(int time) {
  WithRater([time](IAppRaterBridge& b) { b.SetFirstShowTime(time); });
}

}  // namespace vel
