// The sound source component and one-shot sounds (see platform/audio.h), played by the running
// game's mixer.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavCodec.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace vel {

// Plays one clip through the running game's mixer. Play claims a voice and keeps its index and
// serial; pausing, stopping, reading the time and the per-frame update all address the mixer with
// that pair, so a voice that has ended or been given to another sound is left alone. Changes to
// volume, pitch and loop reach the voice in onLateFrame, while a changed clip is heard only from
// the next Play. Deactivating or destroying the source stops its sound.
VEL_REGISTER_COMPONENT(AudioSource, [](auto& f) {
  f.Add("clip", &AudioSource::clip);
  f.Add("volume", &AudioSource::volume);
  f.Add("pitch", &AudioSource::pitch);
  f.Add("loop", &AudioSource::loop);
  f.Add("playOnAwake", &AudioSource::playOnAwake);
});

float ClipLength(const SoundClip* clip) {
  if (!clip || clip->format != "wav") return 0.0f;
  return static_cast<float>(WavCodec::Seconds(clip->Data()));
}

// The voice is left out of the copy: if two sources held one voice, destroying the copy would stop
// the original's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake) {}

AudioSource::~AudioSource() { Stop(); }

namespace {
Mixer::VoiceId Voice(int index, unsigned serial) { return {index, serial}; }
}  // namespace

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Comes before the clip check, so a Play without a clip still ends what was sounding.
  Stop();
  if (!clip) {
    Log("Audio: " + (GetNode() ? GetNode()->Path() : std::string("a source")) +
        " has no clip to play");
    return;
  }
  std::optional<Mixer::VoiceId> started = audio->Start(clip, volume, pitch, loop, delay);
  if (!started) return;
  Mixer::VoiceId id = *started;
  // With no voice free the index is negative: the play is still noted below, and later calls on
  // this source return early.
  voice_ = id.index;
  voiceSerial_ = id.serial;
  paused_ = false;
  audio->Note("play", clip, volume, pitch, loop);
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || voice_ < 0 || paused_) return;
  audio->GetMixer().SetPaused(Voice(voice_, voiceSerial_), true);
  paused_ = true;
  audio->Note("pause", clip, volume, pitch, loop);
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || voice_ < 0 || !paused_) return;
  audio->GetMixer().SetPaused(Voice(voice_, voiceSerial_), false);
  paused_ = false;
  audio->Note("resume", clip, volume, pitch, loop);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  AudioSystem* audio = AudioSystem::Current();
  // A voice that ended by itself still has its index here; the check keeps a "stop" that never
  // happened out of the log.
  if (audio && audio->GetMixer().IsAlive(Voice(voice_, voiceSerial_))) {
    audio->GetMixer().Stop(Voice(voice_, voiceSerial_));
    audio->Note("stop", clip, volume, pitch, loop);
  }
  // Let go at once, although the mixer may still be fading the voice out.
  voice_ = -1;
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio && voice_ >= 0 && !paused_ &&
         audio->GetMixer().IsPlaying(Voice(voice_, voiceSerial_));
}

float AudioSource::Time() const {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || voice_ < 0) return 0.0f;
  return static_cast<float>(audio->GetMixer().Position(Voice(voice_, voiceSerial_)));
}

void AudioSource::onActivate() {
  if (playOnAwake) Play();
}

void AudioSource::onDeactivate() { Stop(); }

void AudioSource::onLateFrame() {
  if (voice_ < 0) return;
  if (AudioSystem* audio = AudioSystem::Current())
    audio->Steer(Voice(voice_, voiceSerial_), volume, pitch, loop);
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<const SoundClip>& clip,
                                          Vector3 point, float volume) {
  if (!clip) {
    Log("Audio: PlayClipAtPoint was given no clip; nothing plays");
    return nullptr;
  }
  Node* node = Node::Create("One shot audio");
  node->SetPosition(point);
  auto* source = node->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->Play();
  Destroy(node, ClipLength(clip.get()));
  return source;
}

}  // namespace vel
