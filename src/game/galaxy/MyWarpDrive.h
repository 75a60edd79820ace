// The star-field warp of the galaxy map's flight: stars on the emitter of this node stretch into
// streaks and speed up; 2.4 s into the warp sound a white flash fills the screen and fades over
// 5 s while the camera shakes, the warp effects play and the galaxy model is hidden. The warp
// sound is muted unless audio is on. With reduced motion there is no flash, lens flare or shake
// and the moment holds for a shorter time. Started by StartGoToWarp(), or on activation with
// playOnActivate (the tunnel object of the map is shown when the flight begins).
//
// Order of one warp: set-up at start (stars black, 3 s, white, paused) -> StartGoToWarp: 0.2 s,
// stars at their start length and speed, then each frame longer and faster until both reach
// their end values (the flash, once, holds this for 5 s) -> flash state reset.
#pragma once

#include <string>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class MyWarpDrive : public Component {
  VEL_COMPONENT(MyWarpDrive)
 public:
  float starStartLength = 1;
  float starEndLength = 15;
  float starStartSpeed = 3;
  float starEndSpeed = 16;
  float starStartLifetime = 3;
  float starEndLifetime = 1;
  float fadeSpeed = 0.2f;
  float fadeDir = -1;
  float alpha = 1;
  // Seconds into the warp sound at which the flash fires.
  float flashAtSoundTime = 2.4f;
  float flashHoldSeconds = 5;
  bool playOnActivate = false;

  Ref<ParticleSystem> warpFX;
  Ref<ParticleSystem> lensFlare;
  Ref<Animator> cameraShake;  // its clip "Shake"
  std::string warpDriveStartAudio = "Sounds/Warp/WarpStart";
  std::string FlashTexture;  // "" for plain white
  Ref<Node> galaxyGo;

  bool finishedWarping = true;
  bool atWarp = false;
  bool endingWarp = false;
  bool screenFlashed = false;
  bool creatingStarfield = false;
  int screenFlash = 0;
  int newflash = 0;
  int flashbangflash = 0;

  void StartGoToWarp();
  void StartEndWarp();
  // The star emitter's streak length and speed now.
  float StreakLength() const;
  float StarSpeed() const;
  // The flash picture's alpha on screen (0 when no flash is drawn).
  float FlashAlpha() const;

  MyWarpDrive() = default;
  MyWarpDrive(const MyWarpDrive& o);
  void onStart() override;
  void onActivate() override;
  void onLateFrame() override;
  void onTeardown() override;

 protected:
  // The warp's sound: started when the warp starts (its own timer measures how long it played).
  virtual void PlayStartSound();
  virtual void PlayEndSound() {}
  // Whether the flash fires this frame of the warp.
  virtual bool FlashDue() const;
  // What the flash does besides the white screen.
  virtual void OnFlash();

  Routine CreateStarfield();
  Routine GoToWarp();
  Routine EndWarp();
  ParticleSystem* Stars() const { return GetComponent<ParticleSystem>(); }
  void SetStarTint(Color c);
  float soundTime_ = -1;  // seconds the warp sound has played; -1 before it starts

 private:
  void EnsureFlashImage();
  Ref<Node> flashNode_;
  Ref<Image> flashImage_;
};

}  // namespace vel
