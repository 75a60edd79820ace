// The run's keeper of the save: shows the pending save notices (SaveNotices) in whatever scene
// runs, at the first frame that has a screen for them (a "Canvas") outside the splash, which
// leaves before a player could read them; and makes a backup of the store every hour of play
// (the store makes one at each launch). One lives for the whole run; the splash and the main
// scene make sure it exists. The notice view belongs to the main screen's area and registers
// how it opens.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/singleton.h"

namespace vel {

class SaveKeeper : public SceneSingleton<SaveKeeper> {
  VEL_COMPONENT(SaveKeeper)
 public:
  static constexpr const char* kSplashScene = "Logo";
  static constexpr float kBackupSeconds = 3600.0f;  // real time
  using Opener = void (*)();

  // How the notices are shown (the notice view sets this at start-up).
  static void SetOpener(Opener open);
  // Makes the run's keeper when there is none, and queues what the store found at open.
  static void Ensure();

  void onStart() override;
  void onFrame() override;

 private:
  static Opener& TheOpener();
  Routine BackupEveryHour();
  RoutineHandle backups_;
};

}  // namespace vel
