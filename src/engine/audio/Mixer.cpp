// Voice management and mixing (see Mixer.h).
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {
// Gain glide per output frame: silence to full in about 6 ms at 44.1 kHz.
constexpr float kGlide = 1.0f / 256.0f;
// Lands exactly on the target, never past it; the mixer's tests for a gain equal to its target or
// to 0 depend on that.
float Glide(float current, float target) {
  if (current < target) return std::min(target, current + kGlide);
  if (current > target) return std::max(target, current - kGlide);
  return current;
}
}  // namespace

// The serial tells a slot's present voice from earlier ones, so an old id finds nothing. Takes no
// lock itself: callers hold mutex_.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id.index < 0 || id.index >= kVoices) return nullptr;
  Voice& v = voices_[static_cast<size_t>(id.index)];
  return v.alive && v.serial == id.serial ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

float Mixer::StepFor(int pcmRate, float pitch) const {
  // Written this way round to catch NaN as well as zero and negative pitches, so a voice always
  // moves forward. A 22050 Hz clip at pitch 1 in a 44100 Hz mix steps 0.5 samples per frame.
  if (!(pitch > 0)) pitch = 0.01f;
  return static_cast<float>(pcmRate) / static_cast<float>(rate_) * std::min(pitch, 8.0f);
}

int Mixer::Claim() {
  for (int i = 0; i < kVoices; ++i)
    if (!voices_[static_cast<size_t>(i)].alive) return i;
  // With every slot taken, the one-shot with the lowest target volume gives up its place, the
  // first of equals; loops are never taken, so the result is -1 if there are only loops.
  int slot = -1;
  float quietest = 2;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.loop && v.target < quietest) quietest = v.target, slot = i;
  }
  return slot;
}

namespace {
// Gives a voice its samples: the step for their rate and, unless the clip starts in silence
// anyway (its own envelope is kept), a short attack.
void AttachSamples(auto& v, std::shared_ptr<const Pcm> pcm, float step) {
  v.pcm = std::move(pcm);
  v.step = step;
  // Uses the volume given at the start: one set while the voice waited is glided to from there, as
  // if the samples had been present all along.
  v.gain = std::fabs(v.pcm->samples.front()) < 1e-3f ? v.startTarget : 0.0f;
}
}  // namespace

Mixer::VoiceId Mixer::StartWaiting(float volume, float pitch, bool loop, double delaySeconds,
                                   long afterFrames) {
  std::lock_guard lock(mutex_);
  int slot = Claim();
  if (slot < 0) return {};
  Voice& v = voices_[static_cast<size_t>(slot)];
  v.pcm.reset();
  v.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  v.pos = 0;
  v.pitch = pitch;
  v.step = 0;
  v.target = v.startTarget = Target(volume);
  v.gain = 0;
  // Counted in output frames: 0.5 s at 44100 Hz behind 1470 held frames is 23520. The count does
  // not run while the voice has no samples, because Mix skips it.
  v.delay = (delaySeconds > 0 ? std::lround(delaySeconds * rate_) : 0) + std::max(afterFrames, 0L);
  v.loop = loop;
  v.paused = v.stopping = false;
  v.alive = true;
  return {slot, v.serial};
}

Mixer::VoiceId Mixer::Start(std::shared_ptr<const Pcm> pcm, float volume, float pitch, bool loop,
                            double delaySeconds, long afterFrames) {
  // Refused before a slot is claimed, so an empty clip cannot push out another sound.
  if (!pcm || pcm->samples.empty()) return {};
  VoiceId id = StartWaiting(volume, pitch, loop, delaySeconds, afterFrames);
  Supply(id, std::move(pcm));
  return id;
}

void Mixer::Supply(VoiceId id, std::shared_ptr<const Pcm> pcm) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  // Samples are accepted once; a voice that already has them keeps them.
  if (!v || v->pcm) return;
  if (!pcm || pcm->samples.empty()) {
    v->alive = false;
    return;
  }
  AttachSamples(*v, pcm, StepFor(pcm->rate, v->pitch));
}

bool Mixer::IsWaiting(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->pcm;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    // A voice that is not being heard ends at once. A paused one has to, since Mix skips it and
    // its fade would never run; a waiting one has gain 0 and ends here too.
    if (v->delay > 0 || v->paused || v->gain == 0) {
      v->alive = false;
      v->pcm.reset();
    } else {
      v->stopping = true;  // fades out, then ends
    }
  }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::Set(VoiceId id, float volume, float pitch, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    if (!v->stopping) v->target = Target(volume);
    v->pitch = pitch;
    // A waiting voice only records the pitch; Supply works out the step from it.
    if (v->pcm) v->step = StepFor(v->pcm->rate, pitch);
    v->loop = loop;
  }
}

bool Mixer::Changes(VoiceId id, float volume, float pitch, bool loop) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  if (!v) return false;
  // Mirrors Set, including the volume it ignores on a stopping voice; the two must be changed
  // together.
  return (!v->stopping && v->target != Target(volume)) || v->pitch != pitch || v->loop != loop;
}

bool Mixer::IsAlive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

// A voice still in its delay or waiting for samples counts as playing.
bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->paused && !v->stopping;
}

double Mixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // Seconds into the clip, whatever the pitch: sample 44100 of a 22050 Hz clip is 2 s.
  return v && v->pcm ? v->pos / v->pcm->rate : 0.0;
}

int Mixer::AliveVoices() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += v.alive ? 1 : 0;
  return n;
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    v.alive = false;
    v.pcm.reset();
  }
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterTarget_ = Target(gain);
}

void Mixer::RenderVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = v.pcm->samples;
  const double length = static_cast<double>(s.size());
  for (int i = 0; i < frames; ++i) {
    if (v.delay > 0) {
      --v.delay;
      continue;
    }
    if (v.pos >= length) {
      if (!v.loop) {
        v.alive = false;
        break;
      }
      // Keeps the overshoot so a loop does not drift: position 100.5 in 100 samples becomes 0.5.
      v.pos = std::fmod(v.pos, length);
    }
    v.gain = Glide(v.gain, v.stopping ? 0.0f : v.target);
    if (v.stopping && v.gain == 0) {
      v.alive = false;
      break;
    }
    if (out) {
      auto at = static_cast<size_t>(v.pos);
      float frac = static_cast<float>(v.pos - static_cast<double>(at));
      // Position 2.25 blends three quarters of sample 2 with a quarter of sample 3. After the last
      // sample a loop blends into its first, while a one-shot repeats the last.
      size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
      float sample = (s[at] + (s[next] - s[at]) * frac) * v.gain;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
    }
    v.pos += v.step;
  }
  if (!v.alive) v.pcm.reset();
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.alive || v.paused || !v.pcm) continue;
    // A voice in a delay, glide or fade goes through RenderVoice even without output, so its
    // timing matches a heard mix.
    if (!out && v.delay == 0 && !v.stopping && v.gain == v.target) {
      // Only the position matters: jump there.
      v.pos += v.step * frames;
      if (v.pos >= static_cast<double>(v.pcm->samples.size())) {
        if (v.loop) {
          v.pos = std::fmod(v.pos, static_cast<double>(v.pcm->samples.size()));
        } else {
          v.alive = false;
          v.pcm.reset();
        }
      }
      continue;
    }
    RenderVoice(v, out, frames);
  }
  if (!out) {
    master_ = masterTarget_;
    return;
  }
  // Master gain, then a soft knee above 0.8 so that many voices together never wrap or clip hard.
  for (int i = 0; i < frames; ++i) {
    // Moves once per frame, outside the channel loop, so both channels get the same gain.
    master_ = Glide(master_, masterTarget_);
    for (int c = 0; c < 2; ++c) {
      float x = out[2 * i + c] * master_;
      float a = std::fabs(x);
      // A level of 1.0 comes out near 0.95, and no level exceeds 1.
      if (a > 0.8f) x = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
      out[2 * i + c] = x;
    }
  }
}

}  // namespace vel
