// The countdown component: elapsed time is the clock minus the start minus time spent paused.
#include "game/startup/MyTimer.h"

#include "platform/content.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/time.h"

namespace vel {

// Measures a duration against one of two clocks, checked once per frame. startTiming records the
// start reading; onFrame subtracts it and the paused time, reports progress, and past the target
// either restarts or ends the timer. pauseTimer and connitueTimer move offsetTime so that a pause
// does not count, and onAppPause drives the same pair.
VEL_REGISTER_COMPONENT(MyTimer, [](auto& f) {
  f.Add("isLog", &MyTimer::isLog);
  f.Add("timeTarget", &MyTimer::timeTarget);
  f.Add("isDestory", &MyTimer::isDestory);
  f.Add("isIgnoreTimeScale", &MyTimer::isIgnoreTimeScale);
  f.Add("isRepeate", &MyTimer::isRepeate);
});

MyTimer* MyTimer::createTimer(const std::string& gobjName) {
  Node* node = Node::Create(gobjName);
  return node ? node->AddComponent<MyTimer>() : nullptr;
}

MyTimer* MyTimer::getTimer(const std::string& goName) {
  Node* node = SceneManager::Find(goName);
  return node ? node->GetComponent<MyTimer>() : nullptr;
}

float MyTimer::Clock() const { return isIgnoreTimeScale ? Time::RealTime() : Time::GameTime(); }

void MyTimer::startTiming(float time, std::function<void()> completed,
                          std::function<void(float)> update, bool ignoreTimeScale, bool repeat,
                          bool destroyWhenDone) {
  timeTarget = time;
  if (completed) onCompleted = std::move(completed);
  if (update) updateEvent = std::move(update);
  isIgnoreTimeScale = ignoreTimeScale;
  isRepeate = repeat;
  isDestory = destroyWhenDone;
  // Clock() reads isIgnoreTimeScale, so the flag must be stored first or the start would come from
  // the wrong clock.
  timeStart = Clock();
  offsetTime = 0;
  isEnd = false;
  isTimer = true;
  _paused = false;
}

void MyTimer::onFrame() {
  if (!isTimer) return;
  timeNow = Clock() - offsetTime;
  now = timeNow - timeStart;
  // A zero target reports 1 instead of dividing by zero.
  if (updateEvent) updateEvent(timeTarget > 0 ? Mathf::Clamp01(now / timeTarget) : 1.0f);
  if (now > timeTarget) {
    if (onCompleted) onCompleted();
    if (isRepeate)
      reStartTimer();
    else
      destory();
  }
}

void MyTimer::pauseTimer() {
  if (isEnd) {
    if (isLog) LogDebug("计时已经结束！");
  } else if (isTimer) {
    isTimer = false;
    _paused = true;
    _pauseTime = Clock();
  }
}

void MyTimer::connitueTimer() {
  if (isEnd) {
    if (isLog) LogDebug("计时已经结束！请从新计时！");
  } else if (!isTimer && _paused) {
    // Only a paused timer resumes: a timer that was never started stays idle.
    isTimer = true;
    _paused = false;
    // Started at 10 and paused from 12 to 15, the offset is 3; at clock 16 the elapsed time is 16
    // - 3 - 10 = 3 seconds.
    offsetTime += Clock() - _pauseTime;
  }
}

void MyTimer::onAppPause(bool paused) {
  if (paused)
    pauseTimer();
  else
    connitueTimer();
}

// Uses the elapsed time of the last frame, so it holds still during a pause.
float MyTimer::GetLeftTime() const { return Mathf::Clamp(timeTarget - now, 0.0f, timeTarget); }

void MyTimer::reStartTimer() {
  timeStart = Clock();
  offsetTime = 0;
}

void MyTimer::destory() {
  isTimer = false;
  isEnd = true;
  if (isDestory && GetNode()) Destroy(GetNode());
}

}  // namespace vel
