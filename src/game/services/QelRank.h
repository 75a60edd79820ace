// The ranking service (class-wide): opens the ranking page, reports a score (a 64-bit integer,
// passed whole) and the app's start, and reads the player's rank. Rewards the ranking service
// grants arrive on a Java thread and reach `RewardedCallback` (when set) on the main thread in
// the dispatcher's next frame. On a device it goes to QelRankBridgeAndroid; elsewhere it does
// nothing and GetRank() is 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vel {

// A callback with one int: the reward type.
using ShowRankCallback = std::function<void(int)>;

class QelRank {
 public:
  static ShowRankCallback RewardedCallback;  // main thread

  static void GoToRankPage();
  static void ReportData(const std::string& userName, std::int64_t score);
  static void ReportEntryApp();
  static int GetRank();
};

}  // namespace vel
