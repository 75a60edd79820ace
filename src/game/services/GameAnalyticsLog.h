// The GameAnalytics facade: each operation goes to the bridge of the platform, GABridgeAndroid on
// a device and the do-nothing base elsewhere. Main thread.
#pragma once

namespace vel {

class IGABridge;

class GameAnalyticsLog {
 public:
  static void Init();
  static void HighestLevel(int level);
  static void HighestScore(float score);
  static void LevelStart(int level);
  static void LevelFail(int level, float score);
  static void LevelComplete(int level, float score);

 private:
  template <class F>
  static void With(F&& f);
};

}  // namespace vel
