// TalkingData on a device: static methods of the game's own Java wrapper around the TalkingData
// SDK ("org.velunara.analytics.TalkingDataLog", part of the Android port's Java sources; the class
// path is configuration here). Parameters travel as one compact JSON object, in their given
// order, so a map needs no Java collection built call by call. Main thread, direct calls.
#pragma once

#include "game/services/TalkingDataBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class TalkingDataBridgeAndroid : public TalkingDataBridge {
 public:
  static constexpr const char* kClass = "org.velunara.analytics.TalkingDataLog";

  explicit TalkingDataBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void StartTracking(const std::string& appId, const std::string& channelId) override;
  void StopTracking() override;
  std::string DeviceId() override;
  void SetAnonymousAccount(const std::string& accountId) override;
  void OnEvent(const std::string& name, const EventParams& params) override;
  void OnMissionCompleted(const std::string& missionId) override;

  // The JSON text of `params`: {"name": value, ...} in their order.
  static std::string ParamsJson(const EventParams& params);

 private:
  AndroidBridge& java_;
};

}  // namespace vel
