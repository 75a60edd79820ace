// Sound as the game uses it: clips loaded by resource path ("Audio/click_point"), the AudioSource
// component that plays one (clip, volume, pitch, loop, play, pause, is playing, time, length),
// and one-shot sounds at a point. Every source is mixed by the engine's one mixer: on the desktop
// SDL2_mixer pulls it to the audio device; headless runs and tests advance it with the frame
// clock and keep a log of what played and when (and can capture the mix to a WAV file).
//
//   AudioSource* music = node->AddComponent<AudioSource>();
//   music->clip = Resources::LoadSound("Audio/Music/Main");
//   music->loop = true; music->volume = 0.3f; music->Play();
//   AudioSource::PlayClipAtPoint(Resources::LoadSound("Audio/tap"), {0, 0, 0}, 0.5f);
//
// A source stops when it is deactivated or destroyed. Volume, pitch and loop changes reach a
// playing sound on the next frame. A missing clip plays nothing (with a log line).
#pragma once

#include <memory>
#include <string>

#include "platform/content.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace vel {

// Length of a clip in seconds (0 for none or a clip that cannot be decoded).
float ClipLength(const SoundClip* clip);

// A clip as content: the resource path of a sound ("Audio/win_audio"), loaded with the content.
template <>
struct FieldCodec<std::shared_ptr<const SoundClip>> {
  static std::string Read(const Json& j, std::shared_ptr<const SoundClip>& out, LinkContext&) {
    out = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected a sound path";
    std::string path = j.get<std::string>();
    if (!path.empty()) out = Resources::LoadSound(path);  // null with a log line when missing
    return {};
  }
  static Json Write(const std::shared_ptr<const SoundClip>& c) {
    return c ? Json(c->Path()) : Json(nullptr);
  }
  static void Remap(std::shared_ptr<const SoundClip>&, const NodeRemap&) {}
};

class AudioSource : public Component {
  VEL_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  std::shared_ptr<const SoundClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate (0.5 an octave down, 2 up)
  bool loop = false;
  bool playOnAwake = false;

  // Starts the clip from the beginning (a paused sound too).
  void Play();
  // Starts the clip after `delay` seconds of real time.
  void PlayDelayed(float delay);
  // Holds the sound where it is; Play() restarts it, UnPause() goes on.
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip (0 when stopped).
  float Time() const;
  // Seconds the clip lasts at pitch 1 (0 for none).
  float Length() const { return ClipLength(clip.get()); }

  // A new node "One shot audio" at `point` playing `clip` once, destroyed when it ends. Returns
  // its source, or null (with a log line) when the clip is missing.
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<const SoundClip>& clip, Vector3 point,
                                      float volume = 1.0f);

  void onActivate() override;
  void onDeactivate() override;
  void onLateFrame() override;

 private:
  int voice_ = -1;            // mixer voice, -1 for none
  unsigned voiceSerial_ = 0;  // the voice's serial when it was started
  bool paused_ = false;
};

}  // namespace vel
