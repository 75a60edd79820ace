// GameAnalytics on a device: static methods of "com.logevent.ga.GameAnalyticsWrapper", called
// directly from the main thread.
#pragma once

#include "game/services/IGABridge.h"
#include "platform/android_bridge.h"

namespace vel {

class GABridgeAndroid : public IGABridge {
 public:
  static constexpr const char* kClass = "com.logevent.ga.GameAnalyticsWrapper";

  explicit GABridgeAndroid(AndroidBridge& bridge) : bridge_(bridge) {}
  void Init() override;
  void HighestLevel(int level) override;
  void HighestScore(float score) override;
  void LevelStart(int level) override;
  void LevelFail(int level, float score) override;
  void LevelComplete(int level, float score) override;

 private:
  AndroidBridge& bridge_;
};

}  // namespace vel
