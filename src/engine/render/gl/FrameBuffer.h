// An offscreen colour and depth target of a given pixel size, for rendering with no window and
// for screenshots of a size other than the window's.
#pragma once

#include "engine/render/gl/Gl.h"

namespace vel {

class FrameBuffer {
 public:
  FrameBuffer() = default;
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // (Re)creates the target; false when the driver refuses the size.
  bool Resize(int width, int height);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  GLuint Id() const { return fbo_; }
  static void BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Free();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace vel
