// WAV files in memory: 16-bit PCM out (what the generated clips and captures are stored as);
// 8/16/24-bit PCM and 32-bit float, mono or stereo, in (stereo is mixed down to mono).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"

namespace vel {

class WavCodec {
 public:
  // Mono or interleaved stereo samples (clamped to -1..1) as a 16-bit PCM WAV file.
  static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int rate,
                                          int channels = 1);
  // False with the reason when the bytes are not a WAV file this codec reads.
  static bool Decode(const std::vector<std::uint8_t>& bytes, Pcm& out, std::string& error);
  // Seconds of audio the header announces, without decoding (0 when unreadable).
  static double Seconds(const std::vector<std::uint8_t>& bytes);
};

}  // namespace vel
