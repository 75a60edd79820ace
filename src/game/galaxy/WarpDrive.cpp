// WarpDrive: the button-driven star-field warp.
#include "game/galaxy/WarpDrive.h"

#include "game/progress/Constants.h"
#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/input.h"

namespace vel {

// Fields of the base are named through the derived type, as the field table needs.
VEL_REGISTER_COMPONENT(WarpDrive, [](auto& f) {
  // A member pointer has the type of the class that declares the member, here MyWarpDrive, hence
  // the cast; fields declared in WarpDrive itself need none.
  f.Add("starStartLength", static_cast<float WarpDrive::*>(&WarpDrive::starStartLength));
  f.Add("starEndLength", static_cast<float WarpDrive::*>(&WarpDrive::starEndLength));
  f.Add("starStartSpeed", static_cast<float WarpDrive::*>(&WarpDrive::starStartSpeed));
  f.Add("starEndSpeed", static_cast<float WarpDrive::*>(&WarpDrive::starEndSpeed));
  f.Add("starStartLifetime", static_cast<float WarpDrive::*>(&WarpDrive::starStartLifetime));
  f.Add("starEndLifetime", static_cast<float WarpDrive::*>(&WarpDrive::starEndLifetime));
  f.Add("fadeSpeed", static_cast<float WarpDrive::*>(&WarpDrive::fadeSpeed));
  f.Add("flashHoldSeconds", static_cast<float WarpDrive::*>(&WarpDrive::flashHoldSeconds));
  f.Add("warpFX", static_cast<Ref<ParticleSystem> WarpDrive::*>(&WarpDrive::warpFX));
  f.Add("lensFlare", static_cast<Ref<ParticleSystem> WarpDrive::*>(&WarpDrive::lensFlare));
  f.Add("cameraShake", static_cast<Ref<Animator> WarpDrive::*>(&WarpDrive::cameraShake));
  f.Add("warpDriveStartAudio",
        static_cast<std::string WarpDrive::*>(&WarpDrive::warpDriveStartAudio));
  f.Add("warpDriveMiddleAudio", &WarpDrive::warpDriveMiddleAudio);
  f.Add("warpDriveEndAudio", &WarpDrive::warpDriveEndAudio);
  f.Add("startAudioLength", &WarpDrive::startAudioLength);
  f.Add("flashSpeed", &WarpDrive::flashSpeed);
  f.Add("FlashTexture", static_cast<std::string WarpDrive::*>(&WarpDrive::FlashTexture));
});

void WarpDrive::onFrame() {
  // StartGoToWarp and StartEndWarp test atWarp and endingWarp themselves, but the check of
  // creatingStarfield, true for about the first 3 s, is made only here.
  if (Input::GetButtonDown("Fire1") && !creatingStarfield && !atWarp) StartGoToWarp();
  if (Input::GetButtonDown("Fire2") && atWarp && !creatingStarfield && !endingWarp) StartEndWarp();
}

// Runs as a separate routine, so GoToWarp moves the stars on at once while the sounds wait for
// their turn.
void WarpDrive::PlayStartSound() { StartRoutine(SoundSequence()); }

Routine WarpDrive::SoundSequence() {
  // The start sound 0.1 s ahead, the middle one right after the start's length.
  co_await Wait(0.1f);
  // The warp may have been ended during the wait, and the start sound would then play over the end
  // sound.
  if (!atWarp || endingWarp) co_return;
  if (Constants::IsUseAudio()) Services::Get<IAudio>().PlaySound(warpDriveStartAudio);
  // Counted from the start of this routine, the middle sound comes at 0.1 + 2.4 = 2.5 s with the
  // default length.
  co_await Wait(startAudioLength);
  if (!atWarp || endingWarp) co_return;
  if (Constants::IsUseAudio()) Services::Get<IAudio>().PlaySound(warpDriveMiddleAudio);
}

void WarpDrive::PlayEndSound() {
  if (Constants::IsUseAudio()) Services::Get<IAudio>().PlaySound(warpDriveEndAudio);
}

// Goes by the stars' speed instead of the sound's clock: rising from 3 by 0.05 a frame, it reaches
// 10 after about 140 frames.
bool WarpDrive::FlashDue() const { return StarSpeed() >= flashSpeed; }

}  // namespace vel
