// Decoded sound: mono samples in -1..1 at a sample rate. What the mixer plays and the synthesiser
// makes; WavCodec turns it into WAV bytes and back.
#pragma once

#include <vector>

namespace vel {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;
  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

}  // namespace vel
