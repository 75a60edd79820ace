// The software mixer every sound goes through: a fixed set of voices (no allocation while
// mixing), each a decoded clip with volume, pitch (linear resampling), loop, delay and pause,
// mixed into interleaved stereo float frames. Gains glide over a few milliseconds, so starting,
// pausing, stopping and changing volume never click. Thread-safe: the game thread starts and
// steers voices, the audio device's thread (or the frame loop when there is none) calls Mix.
#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "engine/audio/Pcm.h"

namespace vel {

class Mixer {
 public:
  static constexpr int kVoices = 48;

  // A started voice; stale once the voice has ended (its slot may be reused by another).
  struct VoiceId {
    int index = -1;
    unsigned serial = 0;
  };

  explicit Mixer(int rate = 44100) : rate_(rate) {}
  int Rate() const { return rate_; }

  // Starts `pcm`. When every voice is busy, the quietest non-looping one gives way.
  // `afterFrames` adds whole output frames to the delay (a start behind a mix still held back).
  VoiceId Start(std::shared_ptr<const Pcm> pcm, float volume, float pitch, bool loop,
                double delaySeconds = 0.0, long afterFrames = 0);
  // Starts a voice whose samples are still being made: it holds, silent, at its start (its delay
  // not counting down) until Supply hands them over, then plays as if Start had been called then.
  VoiceId StartWaiting(float volume, float pitch, bool loop, double delaySeconds = 0.0,
                       long afterFrames = 0);
  // The samples of a waiting voice; an empty or null `pcm` ends it.
  void Supply(VoiceId id, std::shared_ptr<const Pcm> pcm);
  // Alive and still waiting for its samples.
  bool IsWaiting(VoiceId id) const;
  void Stop(VoiceId id);
  void SetPaused(VoiceId id, bool paused);
  void Set(VoiceId id, float volume, float pitch, bool loop);
  // Whether Set with these values would change the voice (false for an ended one).
  bool Changes(VoiceId id, float volume, float pitch, bool loop) const;
  // Not ended (playing, paused or waiting out its delay).
  bool IsAlive(VoiceId id) const;
  // Alive and neither paused nor fading out after a stop.
  bool IsPlaying(VoiceId id) const;
  // Seconds into the clip.
  double Position(VoiceId id) const;
  int AliveVoices() const;
  void StopAll();

  // Scales the whole mix (0 silences everything at once, with a short glide).
  void SetMasterGain(float gain);

  // Writes `frames` stereo frames (2 floats each) of the mix to `out`; with a null `out`, only
  // moves every voice on by that much time.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;  // null while the voice waits for its samples
    unsigned serial = 0;
    double pos = 0;   // in clip samples
    double step = 1;  // clip samples per output frame
    float gain = 0;   // current, gliding to target
    float target = 0;
    float startTarget = 0;  // the target when started, for the attack of a waiting voice
    float pitch = 1;
    long delay = 0;  // output frames left before it starts
    bool loop = false;
    bool paused = false;
    bool stopping = false;
    bool alive = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  float StepFor(int pcmRate, float pitch) const;
  int Claim();
  static float Target(float volume) { return volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  void RenderVoice(Voice& v, float* out, int frames);

  const int rate_;
  mutable std::mutex mutex_;
  std::array<Voice, kVoices> voices_{};
  unsigned nextSerial_ = 1;
  float master_ = 1, masterTarget_ = 1;
};

}  // namespace vel
