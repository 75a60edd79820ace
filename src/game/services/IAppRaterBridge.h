// The rating-dialog bridge behind AppRater. This base does nothing (desktop runs);
// AppRaterBridgeAndroid calls "com.grade.Grade".
#pragma once

namespace vel {

class IAppRaterBridge {
 public:
  virtual ~IAppRaterBridge() = default;
  virtual void ShowRatingDialog() {}
  virtual void SetFirstShowTime(int /*time*/) {}
};

}  // namespace vel
