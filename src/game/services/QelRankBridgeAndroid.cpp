// Ranking calls by class path and method name (see QelRankBridgeAndroid.h).
#include "game/services/QelRankBridgeAndroid.h"

#include <memory>
#include <mutex>

namespace vel {

namespace {
// The one reward listener of the process, and the bridge it was made with (a new bridge is a
// new Java side and gets its own). Main thread.
AndroidBridge* gListenerBridge = nullptr;
// Where rewards go; swapped on the main thread, read on the Java thread that reports a reward.
std::mutex gRewardLock;
std::function<void(int)>& RewardSink() {
  static std::function<void(int)> sink;
  return sink;
}
}  // namespace

void QelRankBridgeAndroid::GoToRankPage(std::function<void(int type)> onReward) {
  {
    std::lock_guard g(gRewardLock);
    RewardSink() = std::move(onReward);
  }
  AndroidBridge* java = &java_;
  if (gListenerBridge != java) {
    gListenerBridge = java;
    JavaRef listener =
        java_.ImplementListener(kListener, [](const std::string& method, const JavaArgs& args) {
          if (method != "receiveReward") return;
          int type = args.empty() ? 0 : JavaAs<int>(args[0]);
          std::function<void(int)> sink;
          {
            std::lock_guard g(gRewardLock);
            sink = RewardSink();
          }
          if (sink) sink(type);
        });
    java_.RunOnUiThread(
        [java, listener] { java->CallStatic(kClass, "addRewardCallback", {listener}); });
  }
  java_.RunOnUiThread(
      [java] { java->CallStatic(kClass, "startRankActivity", {JavaRef::Context()}); });
}

void QelRankBridgeAndroid::ReportData(const std::string& userName, std::int64_t score) {
  AndroidBridge* java = &java_;
  java_.RunOnUiThread([java, userName, score] {
    java->CallStatic(kClass, "reportData", {JavaRef::Context(), userName, score});
  });
}

void QelRankBridgeAndroid::ReportEntryApp() {
  AndroidBridge* java = &java_;
  java_.RunOnUiThread(
      [java] { java->CallStatic(kClass, "reportEntryApp", {JavaRef::Activity()}); });
}

int QelRankBridgeAndroid::GetRank() {
  return JavaAs<int>(java_.CallStatic(kClass, "getRank", {JavaRef::Context()}));
}

}  // namespace vel
