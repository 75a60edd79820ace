// A countdown on its own scene object: started with a duration and callbacks, it reports progress
// every frame, fires its completion callback once the time has passed (checked once per frame),
// can repeat, pauses while the app is in the background and can destroy its object when done.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"

namespace vel {

class MyTimer : public Component {
  VEL_COMPONENT(MyTimer)
 public:
  bool isLog = true;                       // log warnings on misuse
  std::function<void(float)> updateEvent;  // progress 0..1, every frame
  std::function<void()> onCompleted;
  float timeTarget = 0;   // duration, seconds
  float timeStart = 0;    // clock reading at start
  float timeNow = 0;      // clock reading minus pauses, last frame
  float offsetTime = 0;   // total paused time
  bool isTimer = false;   // running
  bool isDestory = true;  // destroy the object when done
  bool isEnd = false;
  bool isIgnoreTimeScale = true;  // real time instead of scaled game time
  bool isRepeate = false;
  float now = 0;  // elapsed time, last frame

  // A new scene object named `gobjName` carrying a new timer.
  static MyTimer* createTimer(const std::string& gobjName);
  // The timer on the scene object named `goName`, or null.
  static MyTimer* getTimer(const std::string& goName);

  // Callbacks replace the stored ones only when given.
  void startTiming(float time, std::function<void()> completed = nullptr,
                   std::function<void(float)> update = nullptr, bool ignoreTimeScale = true,
                   bool repeat = false, bool destroyWhenDone = true);
  void pauseTimer();
  void connitueTimer();
  void changeTargetTime(float time) { timeTarget += time; }
  float GetLeftTime() const;
  void reStartTimer();
  void destory();

  void onFrame() override;
  void onAppPause(bool paused) override;

 private:
  float Clock() const;
  float _pauseTime = 0;
  bool _paused = false;  // paused by pauseTimer and not yet resumed
};

}  // namespace vel
