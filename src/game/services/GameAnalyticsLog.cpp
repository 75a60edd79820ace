// The GameAnalytics facade's choice of bridge (see GameAnalyticsLog.h).
#include "game/services/GameAnalyticsLog.h"

#include "game/services/GABridgeAndroid.h"
#include "game/services/IGABridge.h"
#include "platform/log.h"

namespace vel {

// Runs one operation on a bridge chosen anew at each call, so nothing is kept between calls except
// the flag for the log line. The public methods wrap their arguments in a lambda and hand it here.
// The bridge is a local that dies on return, so `f` must finish with it before returning and must
// not store the reference.
template <class F>
void GameAnalyticsLog::With(F&& f) {
  if (AndroidBridge* device = DeviceBridge()) {
    GABridgeAndroid android(*device);
    f(static_cast<IGABridge&>(android));
    return;
  }
  // One line per process, however many events follow.
  static bool said = false;
  if (!said) {
    said = true;
    Log("GameAnalyticsLog: no Android device, so GameAnalytics events go to the do-nothing "
        "bridge (GABridgeAndroid sends them on a device)");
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
