// The GameAnalytics facade's choice of bridge (see GameAnalyticsLog.h).
#include "game/services/GameAnalyticsLog.h"

#include "game/services/GABridgeAndroid.h"
#include "game/services/IGABridge.h"

namespace vel {

template <class F>
void GameAnalyticsLog::With(F&& f) {
  if (AndroidBridge* device = DeviceBridge()) {
    GABridgeAndroid android(*device);
    f(static_cast<IGABridge&>(android));
    return;
  }
  IGABridge none;
  f(none);
}

void GameAnalyticsLog::Init() {
  With([](IGABridge& b) { b.Init(); });
}
void GameAnalyticsLog::HighestLevel(int level) {
  With([&](IGABridge& b) { b.HighestLevel(level); });
}
void GameAnalyticsLog::HighestScore(float score) {
  With([&](IGABridge& b) { b.HighestScore(score); });
}
void GameAnalyticsLog::LevelStart(int level) {
  With([&](IGABridge& b) { b.LevelStart(level); });
}
void GameAnalyticsLog::LevelFail(int level, float score) {
  With([&](IGABridge& b) { b.LevelFail(level, score); });
}
void GameAnalyticsLog::LevelComplete(int level, float score) {
  With([&](IGABridge& b) { b.LevelComplete(level, score); });
}

}  // namespace vel
