// Decoding, the event log and the frame-driven mix of the running game (see AudioSystem.h).
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <fstream>

#include "engine/audio/WavCodec.h"
#include "engine/core/EngineParts.h"
#include "platform/log.h"

namespace vel {

namespace {
// Feeds the mixer and decides when it runs. Start plays a decoded clip, or claims a waiting voice
// when the samples are still to come. Advance turns each frame's real time into sample frames and
// mixes them, or adds them to held_ while a voice waits. CatchUp then supplies the waiting voices
// and mixes the held frames in order, which has to happen before anything else changes or reads
// the mixer. With a device, Advance mixes nothing and only hands finished clips to their voices.
constexpr int kChunk = 1024;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  scratch_.assign(2 * kChunk, 0.0f);
  events_.reserve(kEventsKept);
  held_.reserve(256);  // a few seconds of frames while a long clip is made
  engine.AddSystem(FramePhase::Input, [this] {
    if (!deviceDriven_ && !waiting_.empty() && WaitingReady()) CatchUp();
  });
  engine.AddSystem(FramePhase::Render, [this] { Advance(); });
}

AudioSystem& AudioSystem::Of(Engine& engine) { return EngineParts::Of<AudioSystem>(engine); }

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? &Of(*e) : nullptr;
}

// Null means the clip was never tried; a pointer to a null Pcm means it was tried and cannot be
// read. The pointer leads into decoded_, so it holds only until that list changes.
const std::shared_ptr<const Pcm>* AudioSystem::FindDecoded(
    const std::shared_ptr<const SoundClip>& clip) const {
  for (const Decoded& d : decoded_)
    if (d.clip.lock() == clip) return &d.pcm;
  return nullptr;
}

std::shared_ptr<const Pcm> AudioSystem::Decode(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip) return nullptr;
  if (auto* known = FindDecoded(clip)) return *known;
  std::erase_if(decoded_, [](const Decoded& d) { return d.clip.expired(); });
  auto pcm = std::make_shared<Pcm>();
  std::string error;
  if (clip->format != "wav")
    error = "the mixer reads WAV only; store the sound as .wav";
  else
    WavCodec::Decode(clip->Data(), *pcm, error);
  if (!error.empty()) {
    Log("Audio: cannot play '" + clip->Path() + "' (" + error + ")");
    pcm = nullptr;
  }
  // Failures are stored too, which is why an unreadable clip is logged once and not decoded again.
  decoded_.push_back({clip, pcm});
  return pcm;
}

std::optional<Mixer::VoiceId> AudioSystem::Start(const std::shared_ptr<const SoundClip>& clip,
                                                 float volume, float pitch, bool loop,
                                                 double delaySeconds) {
  if (!clip) return std::nullopt;
  // Behind a held mix the voice begins after the frames held so far, where it would have begun
  // with that mix done; the held mix keeps waiting for its clip.
  long behind = 0;
  // With two frames of 735 held, a voice asked for now begins after 1470 frames.
  for (long frames : held_) behind += frames;
  // Frame-driven, a made clip not yet decoded waits even if it is ready, so the path taken does
  // not depend on the background thread's speed. Other formats go straight to Decode, which logs
  // and refuses them.
  bool wait = !FindDecoded(clip) && clip->format == "wav" &&
              (deviceDriven_ ? !clip->Ready() : clip->IsMade());
  if (!wait) {
    std::shared_ptr<const Pcm> pcm = Decode(clip);
    if (!pcm) return std::nullopt;
    return mixer_.Start(pcm, volume, pitch, loop, delaySeconds, behind);
  }
  Mixer::VoiceId id = mixer_.StartWaiting(volume, pitch, loop, delaySeconds, behind);
  if (id.index >= 0) waiting_.push_back({clip, id, engine_.GetClock().realTime, loop});
  return id;
}

bool AudioSystem::WaitingReady() const {
  for (const Waiting& w : waiting_)
    if (!w.clip->Ready()) return false;
  return true;
}

void AudioSystem::Steer(Mixer::VoiceId id, float volume, float pitch, bool loop) {
  if (!held_.empty() && !mixer_.Changes(id, volume, pitch, loop)) return;
  GetMixer().Set(id, volume, pitch, loop);
}

void AudioSystem::CatchUp() {
  for (Waiting& w : waiting_) mixer_.Supply(w.voice, Decode(w.clip));
  waiting_.clear();
  std::vector<long> held;
  held.swap(held_);
  // Each frame's count is mixed on its own, not as one sum, so the chunk borders fall where they
  // would have without the wait.
  for (long frames : held) Mix(frames);
  held.clear();
  if (held_.empty()) held_.swap(held);  // keeps the room
}

void AudioSystem::SupplyReady() {
  Ticks now = engine_.GetClock().realTime;
  std::erase_if(waiting_, [&](const Waiting& w) {
    if (!mixer_.IsAlive(w.voice)) return true;
    if (!w.clip->Ready()) return false;
    // A one-shot asked for at 10.0 s and ready at 10.3 s is dropped; a loop is still worth
    // starting late.
    if (!w.loop && TicksToSeconds(now - w.askedAt) > kLateSeconds) {
      Log("Audio: '" + w.clip->Path() + "' was not ready in time; that play is dropped");
      mixer_.Stop(w.voice);
    } else {
      mixer_.Supply(w.voice, Decode(w.clip));
    }
    return true;
  });
}

void AudioSystem::Note(std::string_view what, const std::shared_ptr<const SoundClip>& clip,
                       float volume, float pitch, bool loop) {
  // At 4096 entries the oldest 2048 go together, so the costly shift is rare and the reserved room
  // is never outgrown.
  if (events_.size() >= kEventsKept)
    events_.erase(events_.begin(), events_.begin() + kEventsKept / 2);
  events_.push_back({TicksToSeconds(engine_.GetClock().realTime), what, clip, volume, pitch, loop});
}

void AudioSystem::StartCapture() {
  // The held frames precede the capture, so they are mixed before capturing begins; WriteCapture
  // mixes them while it is still on, since they belong to it.
  if (!held_.empty()) CatchUp();
  capture_.clear();
  capturing_ = true;
}

bool AudioSystem::WriteCapture(const std::string& path, std::string& error) {
  if (!held_.empty()) CatchUp();
  capturing_ = false;
  std::vector<std::uint8_t> bytes = WavCodec::Encode(capture_, kRate, 2);
  capture_.clear();
  std::ofstream out(path, std::ios::binary);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

void AudioSystem::Advance() {
  Ticks now = engine_.GetClock().realTime;
  if (lastRealTime_ < 0) lastRealTime_ = now - engine_.GetClock().realDeltaTime;
  Ticks step = now - lastRealTime_;
  // Kept current with a device too, so that returning to frame-driven mixing does not owe all the
  // time in between.
  lastRealTime_ = now;
  if (deviceDriven_) {
    if (!waiting_.empty()) SupplyReady();
    return;
  }
  if (step <= 0) return;
  // The fraction is carried over: steps of 16 ms are 705.6 frames each, so the first mixes 705 and
  // keeps 0.6, and the second mixes 706 and keeps 0.2.
  owedFrames_ += TicksToSeconds(step) * kRate;
  auto frames = static_cast<long>(owedFrames_);
  owedFrames_ -= static_cast<double>(frames);
  // While a clip asked for is being made, the frames' mix waits for it (see the header).
  if (!waiting_.empty()) {
    held_.push_back(frames);
    return;
  }
  Mix(frames);
}

void AudioSystem::Mix(long frames) {
  while (frames > 0) {
    int n = static_cast<int>(std::min<long>(frames, kChunk));
    if (capturing_) {
      mixer_.Mix(scratch_.data(), n);
      capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
    } else {
      mixer_.Mix(nullptr, n);
    }
    frames -= n;
  }
}

}  // namespace vel
