// GameAnalytics calls by class path and method name (see GABridgeAndroid.h).
#include "game/services/GABridgeAndroid.h"

namespace vel {

// Forwards each report as one static Java call on kClass through the borrowed AndroidBridge, which
// must outlive this object. Methods are found by their text names, so a rename on either side
// shows up only at run time.
void GABridgeAndroid::Init() { bridge_.CallStatic(kClass, "init", {JavaRef::Activity()}); }
void GABridgeAndroid::HighestLevel(int level) {
  bridge_.CallStatic(kClass, "highestLevel", {level});
}
void GABridgeAndroid::HighestScore(float score) {
  bridge_.CallStatic(kClass, "highestScore", {score});
}
void GABridgeAndroid::LevelStart(int level) { bridge_.CallStatic(kClass, "levelStart", {level}); }
void GABridgeAndroid::LevelFail(int level, float score) {
  bridge_.CallStatic(kClass, "levelFail", {level, score});
}
void GABridgeAndroid::LevelComplete(int level, float score) {
  bridge_.CallStatic(kClass, "levelComplete", {level, score});
}

}  // namespace vel
