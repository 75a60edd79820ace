// Tracking start and end and the play time of a run (see DataLogScript.h).
#include "game/services/DataLogScript.h"

#include "game/services/GameAnalyticsLog.h"
#include "game/services/IAnalytics.h"
#include "platform/content.h"
#include "platform/services.h"

namespace vel {

VEL_REGISTER_COMPONENT(DataLogScript, [](auto&) {});

void DataLogScript::onCreate() {
  SceneSingleton<DataLogScript>::onCreate();
  // A duplicate has destroyed itself (and run its teardown) inside the base's onCreate.
  live_ = !IsDestroyed();
}

void DataLogScript::onStart() {
  if (!live_) return;
  tracking_ = true;
  Services::Get<IAnalytics>().StartLog();
  startTicks_ = Time::Now().time;
  startTime = static_cast<float>(TicksToSeconds(startTicks_));
  isTimeLogged = false;
  GameAnalyticsLog::Init();
}

void DataLogScript::onAppPause(bool paused) {
  if (tracking_ && paused && !isTimeLogged) ReportPlayTime();
}

void DataLogScript::onTeardown() {
  if (!tracking_) return;
  if (!isTimeLogged) ReportPlayTime();
  Services::Get<IAnalytics>().StopLog();
  tracking_ = false;
}

void DataLogScript::ReportPlayTime() {
  isTimeLogged = true;
  // Whole seconds, truncated toward zero, from exact ticks (59.9 s is 59).
  Ticks played = Time::Now().time - startTicks_;
  Services::Get<IAnalytics>().LogOnePlayTime(static_cast<int>(played / kTicksPerSecond));
}

}  // namespace vel
