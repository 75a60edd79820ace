// Ranking on a device: static methods of "com.rankapp.game.rank.Rank". Opening the page adds the
// reward listener (a "com.rankapp.game.rank.RewardCallback") once per bridge of the process, not
// once per visit, so a reward is paid once however often the page was opened; then
// "startRankActivity"(application context). Reports and the page go through the Android UI
// thread; "getRank" is a direct call.
#pragma once

#include "game/services/IQelRankBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class QelRankBridgeAndroid : public IQelRankBridge {
 public:
  static constexpr const char* kClass = "com.rankapp.game.rank.Rank";
  static constexpr const char* kListener = "com.rankapp.game.rank.RewardCallback";

  explicit QelRankBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void GoToRankPage(std::function<void(int type)> onReward) override;
  void ReportData(const std::string& userName, std::int64_t score) override;
  void ReportEntryApp() override;
  int GetRank() override;

 private:
  AndroidBridge& java_;
};

}  // namespace vel
