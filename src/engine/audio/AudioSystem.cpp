// Decoding, the event log and the frame-driven mix of the running game (see AudioSystem.h).
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <fstream>

#include "engine/audio/WavCodec.h"
#include "engine/core/EngineParts.h"
#include "platform/log.h"

namespace vel {

namespace {
constexpr int kChunk = 1024;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  scratch_.assign(2 * kChunk, 0.0f);
  events_.reserve(kEventsKept);
  engine.AddSystem(FramePhase::Render, [this] { Advance(); });
}

AudioSystem& AudioSystem::Of(Engine& engine) { return EngineParts::Of<AudioSystem>(engine); }

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? &Of(*e) : nullptr;
}

std::shared_ptr<const Pcm> AudioSystem::Decode(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip) return nullptr;
  for (const Decoded& d : decoded_)
    if (d.clip.lock() == clip) return d.pcm;
  std::erase_if(decoded_, [](const Decoded& d) { return d.clip.expired(); });
  auto pcm = std::make_shared<Pcm>();
  std::string error;
  if (clip->format != "wav")
    error = "the mixer reads WAV only; store the sound as .wav";
  else
    WavCodec::Decode(clip->data, *pcm, error);
  if (!error.empty()) {
    Log("Audio: cannot play '" + clip->Path() + "' (" + error + ")");
    pcm = nullptr;
  }
  decoded_.push_back({clip, pcm});
  return pcm;
}

void AudioSystem::Note(std::string_view what, const std::shared_ptr<const SoundClip>& clip,
                       float volume, float pitch, bool loop) {
  if (events_.size() >= kEventsKept)
    events_.erase(events_.begin(), events_.begin() + kEventsKept / 2);
  events_.push_back({TicksToSeconds(engine_.GetClock().realTime), what, clip, volume, pitch, loop});
}

void AudioSystem::StartCapture() {
  capture_.clear();
  capturing_ = true;
}

bool AudioSystem::WriteCapture(const std::string& path, std::string& error) {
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
  lastRealTime_ = now;
  if (deviceDriven_ || step <= 0) return;
  owedFrames_ += TicksToSeconds(step) * kRate;
  auto frames = static_cast<long>(owedFrames_);
  owedFrames_ -= static_cast<double>(frames);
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
