// Shows the pending save notices (SaveNotices) in whatever scene runs, at the first frame that
// has a screen for them (a "Canvas") outside the splash, which leaves before a player could read
// them. One lives for the whole run; the splash and the main scenes make sure it exists. The
// notice view itself belongs to the main screen's area and registers how it opens.
#pragma once

#include "platform/scene.h"
#include "platform/singleton.h"

namespace vel {

class SaveNoticeHost : public SceneSingleton<SaveNoticeHost> {
  VEL_COMPONENT(SaveNoticeHost)
 public:
  static constexpr const char* kSplashScene = "Logo";
  using Opener = void (*)();

  // How the notices are shown (the notice view sets this at start-up).
  static void SetOpener(Opener open);
  // Makes the run's host when there is none, and queues what the store found at open.
  static void Ensure();

  void onFrame() override;

 private:
  static Opener& TheOpener();
};

}  // namespace vel
