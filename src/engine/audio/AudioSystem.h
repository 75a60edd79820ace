// The sound of one running game (an engine part): the mixer, the decoded clips, and a log of
// what played and when. With an audio device attached (the desktop's SDL2_mixer) the device's
// thread pulls the mix; without one (headless runs, tests, offscreen) the frame loop advances the
// mixer by each frame's real time, so sounds end and report their time exactly as they would
// when heard. A capture writes that mix to a WAV file.
//
// Clips made by code arrive from a background thread. With a device, a voice whose clip is not
// there yet waits, silent at its start, and begins once its samples are (a one-shot that would
// begin more than kLateSeconds after it was asked for is dropped instead: its moment has passed).
// Frame-driven, a made clip's first play sounds as if its samples had been at hand at once,
// whatever the background thread's speed, and no frame waits for them: the mix from the frame it
// was asked for in is held back while the clip is being made, frame after frame, and mixed,
// unchanged, at the start of the first frame that finds it made (or at the first call that
// changes or reads the mixer before then, which waits for it), so the mix, positions and the log
// are the same as with the clip at hand. A scene's minute-long music is made while its first
// frames draw instead of in one of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

  Mixer& GetMixer() {
    if (!held_.empty()) CatchUp();
    return mixer_;
  }
  // Mixer::Set, for a source that steers its voice every frame: a set that changes nothing
  // leaves a held mix waiting (see above) instead of catching it up.
  void Steer(Mixer::VoiceId id, float volume, float pitch, bool loop);

  // Starts `clip` on the mixer (a waiting voice while its samples are still to come, see above;
  // behind a held mix, it begins after the frames held).
  // Null when the clip cannot be played (logged once; a clip still to come is found unplayable
  // when it arrives, and its voice ends then); the id of no voice when every voice is taken by a
  // loop.
  static constexpr double kLateSeconds = 0.25;
  std::optional<Mixer::VoiceId> Start(const std::shared_ptr<const SoundClip>& clip, float volume,
                                      float pitch, bool loop, double delaySeconds);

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
  // Gives every waiting voice its samples (waiting for them) and mixes the frames held back.
  void CatchUp();
  // Whether every waiting voice's clip is made (frame-driven: the held mix can go on unwaited).
  bool WaitingReady() const;
  void Mix(long frames);
  // Gives waiting voices whose clips are there their samples (with a device).
  void SupplyReady();
  const std::shared_ptr<const Pcm>* FindDecoded(const std::shared_ptr<const SoundClip>& clip) const;

  Engine& engine_;
  Mixer mixer_{kRate};
  // Decoded samples stay while their clip lives.
  struct Decoded {
    std::weak_ptr<const SoundClip> clip;
    std::shared_ptr<const Pcm> pcm;
  };
  std::vector<Decoded> decoded_;
  struct Waiting {
    std::shared_ptr<const SoundClip> clip;
    Mixer::VoiceId voice;
    Ticks askedAt = 0;  // real time
    bool loop = false;
  };
  std::vector<Waiting> waiting_;
  std::vector<long> held_;  // frame-driven: frames owed to the mix while a clip was on its way
  std::vector<Event> events_;
  std::vector<float> scratch_;
  std::vector<float> capture_;
  double owedFrames_ = 0;
  Ticks lastRealTime_ = -1;
  bool deviceDriven_ = false;
  bool capturing_ = false;
};

}  // namespace vel
