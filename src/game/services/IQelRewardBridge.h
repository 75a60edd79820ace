// The audience-reward bridge behind QelReward. This base does nothing (desktop runs);
// QelRewardBridgeAndroid calls "com.qel.dralo.QelAudience".
#pragma once

namespace vel {

class IQelRewardBridge {
 public:
  virtual ~IQelRewardBridge() = default;
  virtual void ShowRewardDialog() {}
  virtual void ShowRewardPage() {}
};

}  // namespace vel
