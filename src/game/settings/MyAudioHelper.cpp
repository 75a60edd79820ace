// Registration and teardown of the scene's sound-effect player (see MyAudioHelper.h).
#include "game/settings/MyAudioHelper.h"

#include "platform/content.h"
#include "platform/resources.h"

namespace vel {

// Plays clips given by resource path and keeps the class-wide instance pointing at a live helper.
// An empty path, or one that Resources::IsSafePath rejects, is dropped before anything is loaded.
VEL_REGISTER_COMPONENT(MyAudioHelper, [](auto& f) {
  f.Add("achievePlanet", &MyAudioHelper::achievePlanet);
  f.Add("click_point", &MyAudioHelper::click_point);
  f.Add("cut_hand", &MyAudioHelper::cut_hand);
  f.Add("ouch_voice", &MyAudioHelper::ouch_voice);
  f.Add("win_audio", &MyAudioHelper::win_audio);
  f.Add("bubble_audio", &MyAudioHelper::bubble_audio);
  f.Add("tap_audio", &MyAudioHelper::tap_audio);
  f.Add("coin_audio", &MyAudioHelper::coin_audio);
  f.Add("diamond_audio", &MyAudioHelper::diamond_audio);
});

void MyAudioHelper::PlaySound(const std::string& clip) {
  if (clip.empty() || !Resources::IsSafePath(clip)) return;
  Play(Resources::LoadSound(clip), Vector3{}, 0.5f);
}

void MyAudioHelper::onTeardown() {
  // A newer helper may already have put itself into instance in its onCreate, so only the helper
  // still registered there clears it.
  if (instance.Get() == this) instance = nullptr;
  BaseAudioController::onTeardown();
}

}  // namespace vel
