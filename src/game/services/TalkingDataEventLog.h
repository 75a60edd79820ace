// The desktop's analytics: events never leave the machine. Each tracking start and stop, event
// and completed mission is one JSON line appended to a local file (when one is given) and kept
// among the last 100 in memory, so a test or the headless "analytics" command can read them:
//   {"event":"FinishLayer","params":{"Layer":"1_Planet2_Layer3","deviceID":"desktop"}}
//   {"mission":"Level Earth Completed"}   {"tracking":"start","channel":"1003"}
#pragma once

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "game/services/TalkingDataBridge.h"
#include "platform/json.h"

namespace vel {

class TalkingDataEventLog : public TalkingDataBridge {
 public:
  static constexpr size_t kKept = 100;
  static constexpr const char* kDeviceId = "desktop";

  // `path` empty: memory only. A file that cannot be opened is logged; memory still works.
  explicit TalkingDataEventLog(const std::string& path);

  void StartTracking(const std::string& appId, const std::string& channelId) override;
  void StopTracking() override;
  std::string DeviceId() override { return kDeviceId; }
  void OnEvent(const std::string& name, const EventParams& params) override;
  void OnMissionCompleted(const std::string& missionId) override;

  // The last `count` lines, oldest first.
  std::vector<Json> Last(size_t count) const;

 private:
  void Write(Json line);

  std::ofstream file_;
  std::deque<Json> recent_;
};

}  // namespace vel
