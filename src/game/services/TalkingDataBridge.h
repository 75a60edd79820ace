// The TalkingData game-analytics SDK as the game uses it: start and end of tracking, the device
// id, an anonymous account, events with parameter maps and completed missions. This base does
// nothing and reports an empty device id; the desktop event log (TalkingDataEventLog) derives
// from it, and so will the Android bridge.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vel {

// A parameter value: text or a 32-bit integer. Parameters keep the order they are given in.
using EventValue = std::variant<std::string, int>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;

class TalkingDataBridge {
 public:
  virtual ~TalkingDataBridge() = default;
  virtual void StartTracking(const std::string& /*appId*/, const std::string& /*channelId*/) {}
  virtual void StopTracking() {}
  virtual std::string DeviceId() { return {}; }
  virtual void SetAnonymousAccount(const std::string& /*accountId*/) {}
  virtual void OnEvent(const std::string& /*name*/, const EventParams& /*params*/) {}
  virtual void OnMissionCompleted(const std::string& /*missionId*/) {}
};

}  // namespace vel
