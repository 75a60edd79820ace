// A picture to draw into: an RGBA8 colour texture (bilinear, clamped at its edges) on its own
// framebuffer, with a depth (or depth and stencil) renderbuffer of a chosen format when asked
// for. Used for what is drawn at a reduced size and then stretched over the screen (the sky
// picture, the half-size glows).
#pragma once

#include "engine/render/gl/Gl.h"

namespace vel {

class TextureTarget {
 public:
  TextureTarget() = default;
  ~TextureTarget();
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  // (Re)creates the target at `width` x `height` with a depth renderbuffer of `depthFormat`
  // (GL_NONE for none; a format with stencil is attached as depth and stencil). Kept as it is
  // when the size and the format already match. False when the driver refuses it; then nothing
  // is kept.
  bool Resize(int width, int height, GLenum depthFormat);
  GLenum DepthFormat() const { return depthFormat_; }
  void Free();

  GLuint Framebuffer() const { return fbo_; }
  GLuint Texture() const { return color_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLenum depthFormat_ = GL_NONE;
  int width_ = 0, height_ = 0;
};

}  // namespace vel
