// Opens SDL2_mixer and feeds it the engine's mix (see SdlAudioOutput.h).
#include "engine/desktop/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "platform/log.h"

namespace vel {

namespace {
// Open starts the device, checks the format it got and then installs Pull, which converts the
// mixer's float stereo to 16-bit samples on the audio thread. The fields Pull reads must be set
// before the hook goes in, and the hook comes out before the device closes. The constant is both
// the buffer size asked of the device and the most frames mixed in one go.
constexpr int kChunkFrames = 1024;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
}

bool SdlAudioOutput::Open(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(AudioSystem::kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    Log(std::string("Velunara: no audio device (") + SDL_GetError() + "); the game runs silent");
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1 || channels > 2) {
    Log("Velunara: the audio device offers an unexpected format; the game runs silent");
    Mix_CloseAudio();
    return false;
  }
  if (rate != AudioSystem::kRate)
    Log("Velunara: the audio device runs at " + std::to_string(rate) +
        " Hz; sounds play at a slightly different pitch");
  channels_ = channels;
  // Two floats a frame, even for a mono device, since the mix is stereo.
  buffer_.assign(2 * kChunkFrames, 0.0f);
  AudioSystem& audio = AudioSystem::Of(engine);
  mixer_ = &audio.GetMixer();
  audio.SetDeviceDriven(true);
  open_ = true;
  Mix_HookMusic(&SdlAudioOutput::Pull, this);
  return true;
}

void SdlAudioOutput::Pull(void* self, unsigned char* stream, int len) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  auto* dst = reinterpret_cast<Sint16*>(stream);
  // len is in bytes: 4096 bytes in stereo are 4096 / 2 / 2 = 1024 frames.
  int frames = len / static_cast<int>(sizeof(Sint16)) / out->channels_;
  while (frames > 0) {
    int n = std::min(frames, kChunkFrames);
    out->mixer_->Mix(out->buffer_.data(), n);
    for (int i = 0; i < n; ++i) {
      float l = out->buffer_[2 * i], r = out->buffer_[2 * i + 1];
      auto put = [](float v) {
        // Without the clamp 1.5 would become 49151, past the 16-bit limit of 32767.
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
