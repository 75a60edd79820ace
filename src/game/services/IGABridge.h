// The GameAnalytics bridge: level and score reports to "com.logevent.ga.GameAnalyticsWrapper".
// This base does nothing (desktop runs); GABridgeAndroid calls the Java class.
#pragma once

namespace vel {

class IGABridge {
 public:
  virtual ~IGABridge() = default;
  virtual void Init() {}
  virtual void HighestLevel(int /*level*/) {}
  virtual void HighestScore(float /*score*/) {}
  virtual void LevelStart(int /*level*/) {}
  virtual void LevelFail(int /*level*/, float /*score*/) {}
  virtual void LevelComplete(int /*level*/, float /*score*/) {}
};

}  // namespace vel
