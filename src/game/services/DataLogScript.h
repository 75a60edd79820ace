// The scene singleton that starts and ends analytics tracking and reports how long one run of
// the game was played: one "OncePlayTime" per run, at the first trip to the background, or at
// teardown when the app never went there. Only the live instance reports: a second one destroys
// itself at creation and reports nothing.
#pragma once

#include "platform/scene.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace vel {

class DataLogScript : public SceneSingleton<DataLogScript> {
  VEL_COMPONENT(DataLogScript)
 public:
  // Game time in seconds when the component started.
  float startTime = 0;
  bool isTimeLogged = false;

  void onCreate() override;
  void onStart() override;
  void onAppPause(bool paused) override;
  void onTeardown() override;

 private:
  void ReportPlayTime();

  bool live_ = false;      // the live instance, not a duplicate
  bool tracking_ = false;  // onStart has started tracking
  Ticks startTicks_ = 0;
};

}  // namespace vel
