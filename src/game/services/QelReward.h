// The audience reward page (class-wide): a dialog or a full page. On a device it goes to
// QelRewardBridgeAndroid; elsewhere it does nothing.
#pragma once

namespace vel {

class QelReward {
 public:
  static void ShowRewardDialog();
  static void ShowRewardPage();
};

}  // namespace vel
