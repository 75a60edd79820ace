// The sound of one running game (an engine part): the mixer, the decoded clips, and a log of
// what played and when. With an audio device attached (the desktop's SDL2_mixer) the device's
// thread pulls the mix; without one (headless runs, tests, offscreen) the frame loop advances the
// mixer by each frame's real time, so sounds end and report their time exactly as they would
// when heard. A capture writes that mix to a WAV file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Pcm.h"
#include "engine/core/Engine.h"
#include "platform/resources.h"

namespace vel {

class AudioSystem {
 public:
  static constexpr int kRate = 44100;

  explicit AudioSystem(Engine& engine);
  static AudioSystem& Of(Engine& engine);
  // The running game's sound; null with no running engine.
  static AudioSystem* Current();

  Mixer& GetMixer() { return mixer_; }

  // The decoded samples of a clip (decoded once; null, logged once, when it cannot be read).
  std::shared_ptr<const Pcm> Decode(const std::shared_ptr<const SoundClip>& clip);

  // What the game asked the sound to do, in order (the latest kEventsKept; recording allocates
  // nothing once the log has its room).
  static constexpr size_t kEventsKept = 4096;
  struct Event {
    double time = 0;        // real seconds since the game started
    std::string_view what;  // "play", "pause", "resume", "stop"
    std::shared_ptr<const SoundClip> clip;
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  void Note(std::string_view what, const std::shared_ptr<const SoundClip>& clip, float volume,
            float pitch, bool loop);
  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // The device pulls the mix from now on (the frame loop stops advancing it).
  void SetDeviceDriven(bool driven) { deviceDriven_ = driven; }
  bool DeviceDriven() const { return deviceDriven_; }

  // Captures the frame-driven mix from now on, until WriteCapture.
  void StartCapture();
  bool Capturing() const { return capturing_; }
  // Writes what was captured as a stereo 16-bit WAV and ends the capture.
  bool WriteCapture(const std::string& path, std::string& error);

 private:
  void Advance();

  Engine& engine_;
  Mixer mixer_{kRate};
  // Decoded samples stay while their clip lives.
  struct Decoded {
    std::weak_ptr<const SoundClip> clip;
    std::shared_ptr<const Pcm> pcm;
  };
  std::vector<Decoded> decoded_;
  std::vector<Event> events_;
  std::vector<float> scratch_;
  std::vector<float> capture_;
  double owedFrames_ = 0;
  Ticks lastRealTime_ = -1;
  bool deviceDriven_ = false;
  bool capturing_ = false;
};

}  // namespace vel
