// TextureTarget: the colour texture, its optional depth renderbuffer and their framebuffer.
#include "engine/render/gl/TextureTarget.h"

namespace vel {

TextureTarget::~TextureTarget() { Free(); }

// Zeroing the names and size makes a second call harmless and keeps Resize from matching a target
// that is gone.
void TextureTarget::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  depthFormat_ = GL_NONE;
  width_ = height_ = 0;
}

bool TextureTarget::Resize(int width, int height, GLenum depthFormat) {
  // The `fbo_` test matters for a freed target, whose 0 x 0 size and GL_NONE format would
  // otherwise match a request for the same.
  if (fbo_ && width == width_ && height == height_ && depthFormat == depthFormat_) return true;
  Free();
  if (width <= 0 || height <= 0) return false;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // No pixels are given, so the contents are undefined until the caller clears or draws.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  // The new framebuffer stays bound on success, so a caller that was drawing elsewhere must bind
  // its own again.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depthFormat != GL_NONE) {
    bool stencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Deleting the bound framebuffer puts the binding back to 0, not to what the caller had bound.
    Free();
    return false;
  }
  // Recorded only once the framebuffer is complete, so a refused size is tried afresh on the next
  // call.
  depthFormat_ = depthFormat;
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace vel
