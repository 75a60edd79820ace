// The desktop's audio device: SDL2_mixer opened at 44.1 kHz stereo, pulling the engine's mixer
// on its own thread (through its music hook), so every AudioSource of the game is heard. Without
// a device the game runs silent and the frame loop keeps advancing the mixer, as headless.
#pragma once

#include <vector>

namespace vel {

class Engine;
class Mixer;

class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the device and hands it the engine's mixer; false (with a log line) when there is none.
  bool Open(Engine& engine);
  bool IsOpen() const { return open_; }

 private:
  static void Pull(void* self, unsigned char* stream, int len);

  Mixer* mixer_ = nullptr;
  std::vector<float> buffer_;
  int channels_ = 2;
  bool open_ = false;
};

}  // namespace vel
