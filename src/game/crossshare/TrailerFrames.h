// The cross-promotion trailers: short looping image sequences of our own fictional titles, made
// by code and played by the engine's ImageSequencePlayer (platform/video.h). Frame n of a title is
// the picture "CrossShare/<Title>/<n>" (0 <= n < kFrames), a small scene in the title's colours
// (a starry sky over rolling hills) with its glowing emblem turning as it moves across; the same
// path always gives the same pixels.
#pragma once

#include <string>

namespace vel {

class TrailerFrames {
 public:
  static constexpr int kFrames = 12;
  static constexpr int kWidth = 320, kHeight = 180;
  static constexpr float kFramesPerSecond = 12.0f;
  // The path of frame `n` of the trailer at `clip` ("CrossShare/GumdropSiege").
  static std::string FramePath(const std::string& clip, int n);
};

}  // namespace vel
