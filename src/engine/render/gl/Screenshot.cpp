// Screenshot: glReadPixels and the one place stb_image_write is compiled.
#include "engine/render/gl/Screenshot.h"

#include "engine/render/gl/Gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vel {

// Turns the pixels of the bound framebuffer into a PNG in two steps that share one layout: tightly
// packed RGBA bytes, top row first. Read turns GL's bottom-first rows over, and WritePng passes
// them on without another flip. The framebuffer has to be bound before Read, and WritePng needs
// the width and height of the viewport that was read, because the vector carries no size of its
// own.
void Screenshot::Read(const Viewport& vp, std::vector<std::uint8_t>& rgba) {
  size_t row = static_cast<size_t>(vp.width) * 4;
  std::vector<std::uint8_t> raw(row * static_cast<size_t>(vp.height));
  // The flip below counts on rows of exactly width * 4 bytes; a pack alignment of 8 left by other
  // code would pad odd widths.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  // With a height of 3, output row 0 comes from raw row 2 and output row 2 from raw row 0.
  for (int y = 0; y < vp.height; ++y)
    std::copy_n(&raw[static_cast<size_t>(vp.height - 1 - y) * row], row,
                &rgba[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string& error) {
  // The signs are tested first, so a negative size is never cast to a huge size_t, and the length
  // test keeps the encoder from reading past the vector.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "the picture has no pixels";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write '" + path + "' (does its folder exist, may we write there?)";
    return false;
  }
  return true;
}

}  // namespace vel
