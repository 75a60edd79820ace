// Decodes PNG and JPEG files into 8-bit RGBA pixels (stb_image), top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

class PictureDecoder {
 public:
  // Pictures larger than this on either side are refused rather than decoded.
  static constexpr int kMaxSide = 16384;
  // False with `error` set when the bytes are not a picture this game reads.
  static bool Decode(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                     std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace vel
