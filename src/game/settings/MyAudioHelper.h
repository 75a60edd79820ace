// The scene's sound effects (a BaseAudioController): the six clips the game names, the tap sound
// and the coin and diamond arrival sounds, each played once at the origin, and the click of
// every button press (IButtonSound). It is the provider of
// IAudio; the class-wide Instance() is the live helper of the loaded scene, or null once it has
// been destroyed (a new scene brings its own).
#pragma once

#include "game/settings/BaseAudioController.h"
#include "game/settings/IAudio.h"
#include "platform/ui.h"

namespace vel {

class MyAudioHelper : public BaseAudioController, public IAudio, public IButtonSound {
  VEL_COMPONENT(MyAudioHelper)
 public:
  Clip achievePlanet, click_point, cut_hand, ouch_voice, win_audio, bubble_audio;
  Clip tap_audio, coin_audio, diamond_audio;

  static MyAudioHelper* Instance() { return instance.Get(); }

  void PlayAchievePlanetAudio() override { Play(achievePlanet, Vector3{}, 1.0f); }
  void PlayTapPointAudio() override { Play(click_point, Vector3{}, 0.5f); }
  void PlayCutHandAudio() override { Play(cut_hand, Vector3{}, 0.5f); }
  void PlayOuchAudio() override { Play(ouch_voice, Vector3{}, 0.5f); }
  void PlayWinAudio() override { Play(win_audio, Vector3{}, 0.5f); }
  void PlayBubbleAudio() override { Play(bubble_audio, Vector3{}, 0.5f); }
  void PlayTapAudio() override { Play(tap_audio, Vector3{}, 0.5f); }
  void PlayCoinAudio() override { Play(coin_audio, Vector3{}, 0.6f); }
  void PlayDiamondAudio() override { Play(diamond_audio, Vector3{}, 0.6f); }
  void OnButtonPressed(const Button&) override { PlayTapPointAudio(); }
  // A clip by resource path, at volume 0.5 (a missing one is logged and plays nothing).
  void PlaySound(const std::string& clip) override;
  void OnSoundSwitch(bool on) override {
    if (!on) StopAll();
  }

  void onCreate() override { instance = this; }
  void onTeardown() override;

 private:
  static inline Ref<MyAudioHelper> instance;
};

}  // namespace vel
