// Background music of a scene (see MusicBgManager.h).
#include "game/settings/MusicBgManager.h"

#include "game/progress/Constants.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Keeps one looping AudioSource in step with the sound switch, with pause and resume calls from
// elsewhere in the game, and with the app's background and focus events. Both app events go
// through AppAway, which remembers in heldForApp_ that it was the one to stop the music. Later
// restarts go through Resume, which needs an active, enabled component.
VEL_REGISTER_COMPONENT(MusicBgManager, [](auto& f) {
  f.Add("audioSource", &MusicBgManager::audioSource);
  f.Add("clips", &MusicBgManager::clips);
});

void MusicBgManager::onStart() {
  AudioSource* source = audioSource.Get();
  if (!source) {
    Log("MusicBgManager: no audioSource linked on " + GetNode()->Path() + "; the scene is quiet");
    return;
  }
  source->loop = true;
  source->volume = 0.3f;
  source->pitch = 1.0f;
  if (Constants::IsUseAudio() && !background_ && !unfocused_) source->Play();
}

void MusicBgManager::pauseMusic() {
  AudioSource* source = audioSource.Get();
  if (source && Constants::IsUseAudio() && source->IsPlaying()) source->Pause();
}

void MusicBgManager::resumeMusic() {
  AudioSource* source = audioSource.Get();
  if (source && Constants::IsUseAudio() && !source->IsPlaying()) Resume();
}

void MusicBgManager::Resume() {
  AudioSource* source = audioSource.Get();
  if (!source || !IsActiveAndEnabled()) return;
  // A paused loop goes on where it stopped; a stopped one starts again.
  if (source->Time() > 0)
    source->UnPause();
  else
    source->Play();
}

void MusicBgManager::OnSoundSwitch(bool on) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!on) {
    source->Pause();
  } else if (!source->IsPlaying() && !background_ && !unfocused_) {
    Resume();
  }
}

// The flag is the caller's own member, background_ or unfocused_, and is stored even without a
// source because onStart and OnSoundSwitch read it. If the game loses focus and is then paused,
// only the first event finds music playing and sets heldForApp_; the music waits until both flags
// are clear.
void MusicBgManager::AppAway(bool away, bool& flag) {
  AudioSource* source = audioSource.Get();
  flag = away;
  if (!source) return;
  if (away) {
    if (source->IsPlaying()) {
      source->Pause();
      heldForApp_ = true;
    }
  } else if (heldForApp_ && !background_ && !unfocused_) {
    heldForApp_ = false;
    if (Constants::IsUseAudio()) Resume();
  }
}

void MusicBgManager::onAppPause(bool paused) { AppAway(paused, background_); }

void MusicBgManager::onAppFocus(bool focused) { AppAway(!focused, unfocused_); }

}  // namespace vel
