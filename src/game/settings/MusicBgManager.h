// The looping background music of a scene (on "Helper/BgmHelper"): starts at the scene's start
// when sound is on, pauses and resumes around full-screen ads, follows the sound switch at once,
// and pauses while the game is in the background or has lost focus.
#pragma once

#include <memory>
#include <vector>

#include "game/settings/IAudio.h"
#include "platform/audio.h"
#include "platform/scene.h"

namespace vel {

class MusicBgManager : public Component, public IBackgroundMusic {
  VEL_COMPONENT(MusicBgManager)
 public:
  Ref<AudioSource> audioSource;
  std::vector<std::shared_ptr<const SoundClip>> clips;  // linked in the scene, not read

  void onStart() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void OnSoundSwitch(bool on) override;
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

 private:
  void Resume();
  void AppAway(bool away, bool& flag);
  bool background_ = false, unfocused_ = false, heldForApp_ = false;
};

}  // namespace vel
