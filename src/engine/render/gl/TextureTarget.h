// A picture to draw into: an RGBA8 colour texture (bilinear, clamped at its edges) on its own
// framebuffer, with a 24-bit depth renderbuffer when asked for. Used for what is drawn at a
// reduced size and then stretched over the screen (the sky picture, the half-size glows).
#pragma once

#include "engine/render/gl/Gl.h"

namespace vel {

class TextureTarget {
 public:
  TextureTarget() = default;
  ~TextureTarget();
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  // (Re)creates the target at `width` x `height` (kept as it is when the size and the depth
  // buffer already match). False when the driver refuses it; then nothing is kept.
  bool Resize(int width, int height, bool withDepth);
  void Free();

  GLuint Framebuffer() const { return fbo_; }
  GLuint Texture() const { return color_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace vel
