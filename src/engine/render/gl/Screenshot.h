// Frames to pictures: reads a rectangle of the bound framebuffer and writes PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/SceneRenderer.h"

namespace vel {

class Screenshot {
 public:
  // RGBA rows from the top of the picture down (alpha forced opaque, as the screen shows it).
  static void Read(const Viewport& vp, std::vector<std::uint8_t>& rgba);
  // false with the reason in `error` (an unwritable folder, a bad size).
  static bool WritePng(const std::string& path, int width, int height,
                       const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace vel
