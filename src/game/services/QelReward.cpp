// The reward facade's choice of bridge (see QelReward.h).
#include "game/services/QelReward.h"

#include "game/services/QelRewardBridgeAndroid.h"
#include "platform/log.h"

namespace vel {

namespace {
// Runs a reward-page call against the Android bridge when a device is present, and against the
// plain base bridge otherwise.
template <class F>
void WithReward(F&& f) {
  if (AndroidBridge* device = DeviceBridge()) {
    QelRewardBridgeAndroid android(*device);
    f(static_cast<IQelRewardBridge&>(android));
    return;
  }
  static bool said = false;
  if (!said) {
    // Each caller's lambda type instantiates its own flag, so the dialog and the page each log
    // this once.
    said = true;
    Log("QelReward: no Android device, so the reward page is not shown (QelRewardBridgeAndroid "
        "opens it on a device)");
  }
  IQelRewardBridge none;
  f(none);
}
}  // namespace

void QelReward::ShowRewardDialog() {
  WithReward([](IQelRewardBridge& b) { b.ShowRewardDialog(); });
}

void QelReward::ShowRewardPage() {
  WithReward([](IQelRewardBridge& b) { b.ShowRewardPage(); });
}

}  // namespace vel
