// The ranking bridge behind QelRank. This base does nothing and reports rank 0 (desktop runs);
// QelRankBridgeAndroid calls "com.rankapp.game.rank.Rank".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vel {

class IQelRankBridge {
 public:
  virtual ~IQelRankBridge() = default;
  // Opens the ranking page; rewards it grants go to `onReward` (any thread).
  virtual void GoToRankPage(std::function<void(int type)> /*onReward*/) {}
  virtual void ReportData(const std::string& /*userName*/, std::int64_t /*score*/) {}
  virtual void ReportEntryApp() {}
  virtual int GetRank() { return 0; }
};

}  // namespace vel
