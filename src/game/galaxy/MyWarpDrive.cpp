// MyWarpDrive: streaks, speed, the flash and its fade.
#include "game/galaxy/MyWarpDrive.h"

#include <algorithm>

#include "game/progress/Constants.h"
#include "game/settings/AccessibilitySettings.h"
#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace vel {

// Plays a warp on one star particle system: the stars stretch and speed up frame by frame, a white
// flash comes at a set time on the sound's clock, and a separate ending slows them again. GoToWarp
// sets atWarp and EndWarp clears it, and the two Start methods test it so that neither phase runs
// twice at once. The routines draw no flash themselves; they set screenFlash, and onLateFrame
// turns that into an image above the whole frame.
VEL_REGISTER_COMPONENT(MyWarpDrive, [](auto& f) {
  f.Add("starStartLength", &MyWarpDrive::starStartLength);
  f.Add("starEndLength", &MyWarpDrive::starEndLength);
  f.Add("starStartSpeed", &MyWarpDrive::starStartSpeed);
  f.Add("starEndSpeed", &MyWarpDrive::starEndSpeed);
  f.Add("starStartLifetime", &MyWarpDrive::starStartLifetime);
  f.Add("starEndLifetime", &MyWarpDrive::starEndLifetime);
  f.Add("fadeSpeed", &MyWarpDrive::fadeSpeed);
  f.Add("flashAtSoundTime", &MyWarpDrive::flashAtSoundTime);
  f.Add("flashHoldSeconds", &MyWarpDrive::flashHoldSeconds);
  f.Add("playOnActivate", &MyWarpDrive::playOnActivate);
  f.Add("warpFX", &MyWarpDrive::warpFX);
  f.Add("lensFlare", &MyWarpDrive::lensFlare);
  f.Add("cameraShake", &MyWarpDrive::cameraShake);
  f.Add("warpDriveStartAudio", &MyWarpDrive::warpDriveStartAudio);
  f.Add("FlashTexture", &MyWarpDrive::FlashTexture);
  f.Add("galaxyGo", &MyWarpDrive::galaxyGo);
});

// Copies the registered settings only. The flash canvas is left out, so a copy builds its own
// instead of sharing one that another component's onTeardown destroys.
MyWarpDrive::MyWarpDrive(const MyWarpDrive& o)
    : Component(o),
      starStartLength(o.starStartLength),
      starEndLength(o.starEndLength),
      starStartSpeed(o.starStartSpeed),
      starEndSpeed(o.starEndSpeed),
      starStartLifetime(o.starStartLifetime),
      starEndLifetime(o.starEndLifetime),
      fadeSpeed(o.fadeSpeed),
      flashAtSoundTime(o.flashAtSoundTime),
      flashHoldSeconds(o.flashHoldSeconds),
      playOnActivate(o.playOnActivate),
      warpFX(o.warpFX),
      lensFlare(o.lensFlare),
      cameraShake(o.cameraShake),
      warpDriveStartAudio(o.warpDriveStartAudio),
      FlashTexture(o.FlashTexture),
      galaxyGo(o.galaxyGo) {}

void MyWarpDrive::SetStarTint(Color c) {
  ParticleSystem* ps = Stars();
  if (!ps) return;
  // A system without a material gets an additive one. An existing material is changed in place, so
  // anything else using it takes the tint too.
  if (!ps->sharedMaterial) {
    ps->sharedMaterial = std::make_shared<Material>("Particle", BlendMode::Additive);
    ps->sharedMaterial->SetTexture("_MainTex", "Builtin/Dot");
  }
  ps->sharedMaterial->SetColor("_TintColor", c);
}

float MyWarpDrive::StreakLength() const {
  ParticleSystem* ps = Stars();
  return ps ? ps->streakLength : 0;
}

float MyWarpDrive::StarSpeed() const {
  ParticleSystem* ps = Stars();
  return ps ? ps->startSpeed : 0;
}

float MyWarpDrive::FlashAlpha() const {
  // Reports what is on screen, not the alpha field, which keeps its value while the flash is
  // hidden.
  return flashNode_ && flashNode_->ActiveSelf() && flashImage_ ? flashImage_->color.a : 0;
}

void MyWarpDrive::onStart() {
  // Black adds no light in an additive material, so stars drawn that way stay unseen until
  // CreateStarfield turns them white.
  SetStarTint(Color{0, 0, 0, 1});
  StartRoutine(CreateStarfield());
  if (playOnActivate) StartGoToWarp();
}

void MyWarpDrive::onActivate() {
  // Started again on a later activation; the first one starts in onStart.
  if (playOnActivate && soundTime_ >= 0 && !atWarp) StartGoToWarp();
}

Routine MyWarpDrive::CreateStarfield() {
  creatingStarfield = true;
  if (ParticleSystem* ps = Stars()) ps->startSpeed = 3;
  // The hidden stars get 3 s to spread out, so the field does not appear while it is still
  // filling.
  co_await Wait(3.0f);
  SetStarTint(Color::White());
  // Paused while no warp runs; a warp started meanwhile keeps the stars going.
  if (ParticleSystem* ps = Stars(); ps && !atWarp) ps->Pause();
  creatingStarfield = false;
}

void MyWarpDrive::StartGoToWarp() {
  if (atWarp) return;
  StartRoutine(GoToWarp());
}

void MyWarpDrive::StartEndWarp() {
  // Two endings at once would both lower the speed and the streak length, so a second request is
  // dropped.
  if (!atWarp || endingWarp) return;
  StartRoutine(EndWarp());
}

void MyWarpDrive::PlayStartSound() {
  // Muted, not skipped, when audio is off: the flash follows the sound's clock either way.
  if (Constants::IsUseAudio()) Services::Get<IAudio>().PlaySound(warpDriveStartAudio);
}

// The clock stays past the mark once it is reached; screenFlashed keeps the flash from starting
// again on the next frame.
bool MyWarpDrive::FlashDue() const { return !screenFlashed && soundTime_ >= flashAtSoundTime; }

void MyWarpDrive::OnFlash() {
  if (galaxyGo) galaxyGo->SetActive(false);
}

Routine MyWarpDrive::GoToWarp() {
  // Set before the wait, so a second start within those 0.2 s is refused and CreateStarfield does
  // not pause the stars.
  atWarp = true;
  co_await Wait(0.2f);
  ParticleSystem* ps = Stars();
  if (!ps) co_return;
  SetStarTint(Color::White());
  ps->streakLength = starStartLength;
  ps->startSpeed = starStartSpeed;
  ps->startLifetime = 6;
  ps->emissionRate = 1000;
  ps->Play();
  finishedWarping = false;
  // Reset together with the sound, so that flashAtSoundTime is measured from its beginning.
  soundTime_ = 0;
  PlayStartSound();
  while (!finishedWarping) {
    // These steps are per frame, not per second: raising the speed by 9 at 0.05 a step takes about
    // 180 frames. The length may pass its end value by less than one step.
    if (ps->streakLength < starEndLength) ps->streakLength += 0.6f;
    if (ps->startSpeed < starEndSpeed) ps->startSpeed += 0.05f;
    if (ps->startLifetime > starEndLifetime) ps->startLifetime -= 0.06f;
    // Speed and length must both arrive; the lifetime does not count. The flash is tested only
    // inside this loop, so the end values have to be far enough away for it to last until
    // flashAtSoundTime.
    if (ps->startSpeed >= starEndSpeed && ps->streakLength >= starEndLength) finishedWarping = true;
    if (FlashDue()) {
      // With reduced motion the moment comes without the white screen, the lens flare and the
      // shake, and holds for a shorter time.
      const bool calm = AccessibilitySettings::ReducedMotion();
      screenFlashed = true;
      screenFlash = calm ? 0 : 1;
      if (warpFX) warpFX->Play();
      if (cameraShake && !calm) cameraShake->SetTrigger("Shake");
      if (lensFlare && !calm) lensFlare->Play();
      OnFlash();
      // Suspends the whole loop, so the streaks, the speed and soundTime_ stand still until the
      // hold is over.
      co_await Wait(AccessibilitySettings::FlightSeconds(flashHoldSeconds));
      screenFlash = 0;
    }
    co_await NextFrame();
    soundTime_ += Time::DeltaTime();
  }
  finishedWarping = false;
  newflash = 0;
  screenFlash = 0;
  // Replaces the value loaded from content. With fadeDir at -1, a flash shown after this would
  // fade from full white to nothing in 5 s.
  fadeSpeed = 0.2f;
  alpha = 1;
  fadeDir = -1;
  flashbangflash = 0;
}

Routine MyWarpDrive::EndWarp() {
  endingWarp = true;
  ParticleSystem* ps = Stars();
  if (!ps) co_return;
  PlayEndSound();
  ps->streakLength = starEndLength;
  ps->startSpeed = starEndSpeed;
  ps->emissionRate = 400;
  ps->startLifetime = 4;
  // Only the speed drops at first; the streaks keep their full length until the effects have
  // stopped. From speed 10 this takes 57 frames.
  while (ps->startSpeed > 1.5f) {
    ps->startSpeed -= 0.15f;
    co_await NextFrame();
  }
  // GoToWarp tests this flag too, so its loop ends here if it is still running.
  finishedWarping = true;
  co_await Wait(1.0f);
  if (warpFX) warpFX->Stop();
  if (lensFlare) lensFlare->Stop();
  if (cameraShake) cameraShake->Stop();
  co_await Wait(3.0f);
  while (ps->streakLength > starStartLength) {
    ps->streakLength -= 0.5f;
    co_await NextFrame();
  }
  ps->Pause();
  // Cleared last, so a new warp is refused until the streaks are back to their starting length.
  atWarp = false;
  endingWarp = false;
}

void MyWarpDrive::EnsureFlashImage() {
  // Built at the first flash and then kept; later flashes only switch it on and off.
  if (flashNode_) return;
  // A canvas of its own above every other, so the flash covers the whole frame, UI included.
  Node* n = Node::Create("WarpFlash");
  n->layer = Layers::NameToLayer("UI");
  auto* canvas = n->AddComponent<Canvas>();
  canvas->sortingOrder = 30000;
  Node* pic = Node::Create("Flash", n);
  pic->layer = n->layer;
  auto* rt = pic->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size stretch the picture over the whole canvas at
  // any resolution.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  auto* img = pic->AddComponent<Image>();
  img->sprite = FlashTexture;
  // Lets touches pass through to the UI underneath.
  img->raycastTarget = false;
  flashNode_ = n;
  flashImage_ = img;
}

void MyWarpDrive::onLateFrame() {
  if (screenFlash == 1) {
    EnsureFlashImage();
    // Fading is per second: with fadeDir -1 and fadeSpeed 0.2, a 0.05 s frame lowers alpha by
    // 0.01. A newflash of 1 overrides the fade and holds full white.
    alpha = std::clamp(alpha + fadeDir * fadeSpeed * Time::DeltaTime(), 0.0f, 1.0f);
    if (newflash == 1) alpha = 1;
    flashImage_->color = Color{1, 1, 1, alpha};
    flashNode_->SetActive(true);
  } else if (flashNode_) {
    flashNode_->SetActive(false);
  }
}

void MyWarpDrive::onTeardown() {
  // The flash node was created without a parent, so it would not go away together with this
  // component's node.
  if (flashNode_) Destroy(flashNode_.Get());
}

}  // namespace vel
