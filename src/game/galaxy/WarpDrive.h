// The star-field warp driven by two buttons: "Fire1" goes to warp (not while the star field is
// being made or a warp runs), "Fire2" ends it (only at warp, not while making or ending). Its
// sound runs in three parts (start, a middle loop right after the start's length, an end), and
// its flash fires whenever the stars run at speed 10 or more; it hides no galaxy model.
#pragma once

#include <string>

#include "game/galaxy/MyWarpDrive.h"

namespace vel {

class WarpDrive : public MyWarpDrive {
  VEL_COMPONENT(WarpDrive)
 public:
  std::string warpDriveMiddleAudio = "Sounds/Warp/WarpMiddle";
  std::string warpDriveEndAudio = "Sounds/Warp/WarpEnd";
  float startAudioLength = 2.4f;  // seconds of the start sound before the middle one
  float flashSpeed = 10;

  WarpDrive() { starEndLength = 35; }
  WarpDrive(const WarpDrive& o) = default;
  void onFrame() override;

 protected:
  void PlayStartSound() override;
  void PlayEndSound() override;
  bool FlashDue() const override;
  void OnFlash() override {}

 private:
  Routine SoundSequence();
};

}  // namespace vel
