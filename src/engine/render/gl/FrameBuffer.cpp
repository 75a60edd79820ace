// FrameBuffer: RGBA8 colour and 24-bit depth renderbuffers.
#include "engine/render/gl/FrameBuffer.h"

namespace vel {

// Owns a framebuffer with a colour and a depth renderbuffer and rebuilds all three when the size
// changes. Free zeroes the names and the size, so it can run twice and Resize can start from it.
// The destructor makes GL calls, so the context must still be current.
FrameBuffer::~FrameBuffer() { Free(); }

void FrameBuffer::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

// After a rebuild the new target stays bound, but an unchanged size returns without binding
// anything, so call Bind before drawing.
bool FrameBuffer::Resize(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  Free();
  if (width <= 0 || height <= 0) return false;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Free();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace vel
