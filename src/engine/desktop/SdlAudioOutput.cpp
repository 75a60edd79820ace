// Opens SDL2_mixer and feeds it the engine's mix (see SdlAudioOutput.h).
#include "engine/desktop/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/audio/AudioSystem.h"
#include "platform/log.h"

namespace vel {

namespace {
// Loads SDL2_mixer on first use, opens the audio device and lets the music hook pull the engine's
// mix. Open tries the library, the device and then its format, and a failure at any of them leaves
// open_ false, so the destructor does nothing. The scratch buffer, channel count and mixer pointer
// must be set before the hook is installed, because Pull reads them on the device's thread from
// then on. The destructor goes the other way: it removes the hook, then closes the device.
constexpr int kChunkFrames = 1024;

// SDL2_mixer is loaded when a window first opens the audio device, not with the program: its
// decoders pull in some forty libraries that headless and offscreen runs (tests, bots, the
// balance simulation, which start the game thousands of times) never use.
struct MixerLibrary {
  // decltype only names the function's type from the header, so the program needs no link-time
  // reference to the library.
  decltype(&::Mix_OpenAudio) openAudio = nullptr;
  decltype(&::Mix_QuerySpec) querySpec = nullptr;
  decltype(&::Mix_HookMusic) hookMusic = nullptr;
  decltype(&::Mix_CloseAudio) closeAudio = nullptr;
};

const MixerLibrary* LoadMixer() {
  // The initialiser runs once, so a failed load is remembered as null and neither tried nor logged
  // again.
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    static MixerLibrary lib;
    void* handle = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll",
                             "libSDL2_mixer-2.0.0.dylib"})
      if ((handle = SDL_LoadObject(name))) break;
    if (!handle) {
      Log(std::string("Velunara: SDL2_mixer cannot be loaded (") + SDL_GetError() +
          "); install it (see scripts/setup); the game runs silent");
      return nullptr;
    }
    auto find = [handle](auto& slot, const char* symbol) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
          SDL_LoadFunction(handle, symbol));
      return slot != nullptr;
    };
    if (!find(lib.openAudio, "Mix_OpenAudio") || !find(lib.querySpec, "Mix_QuerySpec") ||
        !find(lib.hookMusic, "Mix_HookMusic") || !find(lib.closeAudio, "Mix_CloseAudio")) {
      Log("Velunara: the SDL2_mixer found lacks a function the game uses; the game runs silent");
      return nullptr;
    }
    return &lib;  // the library stays loaded for the process: the device's thread calls into it
  }();
  return loaded;
}
}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  const MixerLibrary* mix = LoadMixer();
  mix->hookMusic(nullptr, nullptr);
  mix->closeAudio();
}

bool SdlAudioOutput::Open(Engine& engine) {
  const MixerLibrary* mix = LoadMixer();
  if (!mix) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      mix->openAudio(AudioSystem::kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    Log(std::string("Velunara: no audio device (") + SDL_GetError() + "); the game runs silent");
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  mix->querySpec(&rate, &format, &channels);
  // Pull writes signed 16-bit samples in one or two channels, so a device that opened with
  // anything else is refused.
  if (format != AUDIO_S16SYS || channels < 1 || channels > 2) {
    Log("Velunara: the audio device offers an unexpected format; the game runs silent");
    mix->closeAudio();
    return false;
  }
  if (rate != AudioSystem::kRate)
    Log("Velunara: the audio device runs at " + std::to_string(rate) +
        " Hz; sounds play at a slightly different pitch");
  channels_ = channels;
  // Two floats for each frame: the mix is stereo even when the device is mono.
  buffer_.assign(2 * kChunkFrames, 0.0f);
  AudioSystem& audio = AudioSystem::Of(engine);
  mixer_ = &audio.GetMixer();
  audio.SetDeviceDriven(true);
  open_ = true;
  mix->hookMusic(&SdlAudioOutput::Pull, this);
  return true;
}

void SdlAudioOutput::Pull(void* self, unsigned char* stream, int len) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  auto* dst = reinterpret_cast<Sint16*>(stream);
  // `len` is in bytes: 4096 bytes in stereo are 4096 / 2 / 2 = 1024 frames.
  int frames = len / static_cast<int>(sizeof(Sint16)) / out->channels_;
  while (frames > 0) {
    // A longer request is served in pieces that fit the buffer: 2500 frames go as 1024, 1024 and
    // 452.
    int n = std::min(frames, kChunkFrames);
    out->mixer_->Mix(out->buffer_.data(), n);
    for (int i = 0; i < n; ++i) {
      float l = out->buffer_[2 * i], r = out->buffer_[2 * i + 1];
      auto put = [](float v) {
        // Clamping comes before scaling, so a loud sum of 1.5 becomes 32767 and does not overflow
        // 16 bits.
        return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
      };
      if (out->channels_ == 2) {
        *dst++ = put(l);
        *dst++ = put(r);
      } else {
        *dst++ = put(0.5f * (l + r));
      }
    }
    frames -= n;
  }
}

}  // namespace vel
