// Sound effects and background music as the rest of the game asks for them. `MyAudioHelper`
// (the scene's sound-effect player) implements IAudio and honours the sound switch;
// `MusicBgManager` on "Helper/BgmHelper" implements IBackgroundMusic. Until they exist, the game
// is quiet.
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

class IAudio {
  VEL_FACE(IAudio, "MyAudioHelper")
 public:
  virtual ~IAudio() = default;
  // A body was finished.
  virtual void PlayAchievePlanetAudio() {}
  virtual void PlayTapPointAudio() {}
  virtual void PlayCutHandAudio() {}
  virtual void PlayOuchAudio() {}
  virtual void PlayWinAudio() {}
  virtual void PlayBubbleAudio() {}
  // A sound-effect clip by resource path (the warp sounds of the galaxy flight).
  virtual void PlaySound(const std::string& /*clip*/) {}
  // An income tap; the coin and diamond icons of a collect effect arriving at their counter.
  virtual void PlayTapAudio() {}
  virtual void PlayCoinAudio() {}
  virtual void PlayDiamondAudio() {}
  // The sound switch changed: off silences every effect at once.
  virtual void OnSoundSwitch(bool /*on*/) {}
};

class IBackgroundMusic {
  VEL_FACE(IBackgroundMusic, "MusicBgManager")
 public:
  virtual ~IBackgroundMusic() = default;
  // Around full-screen ads; both obey the sound switch.
  virtual void pauseMusic() {}
  virtual void resumeMusic() {}
  // The sound switch changed: off stops the music at once, on starts it at once.
  virtual void OnSoundSwitch(bool /*on*/) {}
};

}  // namespace vel
