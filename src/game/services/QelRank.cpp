// The ranking facade's choice of bridge and its rewards (see QelRank.h).
#include "game/services/QelRank.h"

#include "game/services/Loom.h"
#include "game/services/QelRankBridgeAndroid.h"
#include "platform/log.h"

namespace vel {

ShowRankCallback QelRank::RewardedCallback;

namespace {
template <class F>
auto WithRank(F&& f) {
  if (AndroidBridge* device = DeviceBridge()) {
    QelRankBridgeAndroid android(*device);
    return f(static_cast<IQelRankBridge&>(android));
  }
  static bool said = false;
  if (!said) {
    said = true;
    Log("QelRank: no Android device, so ranking calls do nothing and the rank is 0 "
        "(QelRankBridgeAndroid reaches the ranking service on a device)");
  }
  IQelRankBridge none;
  return f(none);
}
}  // namespace

void QelRank::GoToRankPage() {
  Loom::Initialize();
  WithRank([](IQelRankBridge& b) {
    // Java thread: only the reward type crosses; the callback is read on the main thread.
    b.GoToRankPage([](int type) {
      Loom::QueueOnMainThread([type] {
        if (ShowRankCallback f = RewardedCallback) f(type);
      });
    });
  });
}

void QelRank::ReportData(const std::string& userName, std::int64_t score) {
  WithRank([&](IQelRankBridge& b) { b.ReportData(userName, score); });
}

void QelRank::ReportEntryApp() {
  WithRank([](IQelRankBridge& b) { b.ReportEntryApp(); });
}

int QelRank::GetRank() {
  return WithRank([](IQelRankBridge& b) { return b.GetRank(); });
}

}  // namespace vel
