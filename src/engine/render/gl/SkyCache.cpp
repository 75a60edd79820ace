// SkyCache: the reduced sky picture, when it is drawn again, and how it is stretched over the view.
#include "engine/render/gl/SkyCache.h"

#include <cmath>
#include <string>

#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "platform/log.h"
#include "platform/render.h"

namespace vel {

namespace {
// A turn that moves the sky by well under a pixel of the reduced picture: the inverted matrix's
// entries are directions, and a pixel of a 960-pixel-high view at 50 degrees is about 1e-3.
constexpr float kTurnTolerance = 1e-4f;
}  // namespace

SkyCache::SkyCache() { glGenVertexArrays(1, &vao_); }

SkyCache::~SkyCache() { glDeleteVertexArrays(1, &vao_); }

bool SkyCache::Resize(int w, int h) {
  if (picture_.Framebuffer() && picture_.Width() == w && picture_.Height() == h) return true;
  valid_ = false;
  if (picture_.Resize(w, h, GL_NONE)) return true;
  Log("Renderer: the driver refused a " + std::to_string(w) + "x" + std::to_string(h) +
      " sky picture; the sky is shaded at full size from now on");
  refused_ = true;
  return false;
}

bool SkyCache::Matches(const StarSky& sky, const Matrix4x4& invViewProj, int w, int h) const {
  if (!valid_ || w != forWidth_ || h != forHeight_ || sky.topColor != top_ ||
      sky.bottomColor != bottom_ || sky.nebulaColor != nebula_)
    return false;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::fabs(invViewProj.m[c][r] - invViewProj_.m[c][r]) > kTurnTolerance) return false;
  return true;
}

int SkyCache::Draw(ShaderLibrary& shaders, const StarSky& sky, const Matrix4x4& invViewProj,
                   const Viewport& vp, GLuint target) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  auto shade = [&] {
    ShaderProgram& bg = shaders.Sky();
    bg.Use();
    bg.Set("uInvViewProj", invViewProj);
    bg.Set("uTop", sky.topColor);
    bg.Set("uBottom", sky.bottomColor);
    bg.Set("uNebula", sky.nebulaColor);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  int calls = 0;
  const bool changed = !Matches(sky, invViewProj, vp.width, vp.height);
  if (changed) {
    stretchedValid_ = false;
    int w = (vp.width + kDivisor - 1) / kDivisor, h = (vp.height + kDivisor - 1) / kDivisor;
    if (refused_ || !Resize(w, h)) {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      shade();  // at full size, straight into the target
      return 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.Framebuffer());
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    shade();
    ++calls;
    ++redraws_;
    valid_ = true;
    invViewProj_ = invViewProj;
    forWidth_ = vp.width;
    forHeight_ = vp.height;
    top_ = sky.topColor;
    bottom_ = sky.bottomColor;
    nebula_ = sky.nebulaColor;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
  }
  shaders.UseComposite(picture_.Texture());
  if (!changed && !copyRefused_) {
    const bool stretch = !stretchedValid_;
    if (Copy(vp, target)) {
      ++copies_;
      return calls + (stretch ? 1 : 0);
    }
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return calls + 1;
}

void SkyCache::WarmUp(ShaderLibrary& shaders, GLuint target) {
  TextureTarget small;
  if (!small.Resize(kDivisor, kDivisor, GL_NONE)) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(vao_);
  glBindFramebuffer(GL_FRAMEBUFFER, small.Framebuffer());
  glViewport(0, 0, kDivisor, kDivisor);
  ShaderProgram& bg = shaders.Sky();
  bg.Use();
  bg.Set("uInvViewProj", Matrix4x4::Identity());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, 0, 0);
  shaders.UseComposite(small.Texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

bool SkyCache::Copy(const Viewport& vp, GLuint target) {
  // ES 3.0 copies into no multisampled framebuffer (a phone's window may be one).
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (samples != 0) return false;
  auto restore = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
  };
  if (!stretchedValid_) {
    if (!stretched_.Resize(vp.width, vp.height, GL_NONE)) {
      Log("Renderer: the driver refused a " + std::to_string(vp.width) + "x" +
          std::to_string(vp.height) + " stretched sky; the sky is stretched every frame");
      copyRefused_ = true;
      restore();
      return false;
    }
    // The same stretch as into the framebuffer, at the same size: the same pixels (making the
    // target bound its own texture).
    glBindTexture(GL_TEXTURE_2D, picture_.Texture());
    glBindFramebuffer(GL_FRAMEBUFFER, stretched_.Framebuffer());
    glViewport(0, 0, vp.width, vp.height);
    glDisable(GL_SCISSOR_TEST);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stretchedValid_ = true;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stretched_.Framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // A scissored copy is a shaded pass again in some drivers; the copy is the viewport exactly.
  glDisable(GL_SCISSOR_TEST);
  if (!copyChecked_) gl::TakeError();
  glBlitFramebuffer(0, 0, vp.width, vp.height, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (!copyChecked_) {
    copyChecked_ = true;
    std::string error = gl::TakeError();
    if (!error.empty()) {
      Log("Renderer: the driver would not copy the stretched sky into the framebuffer (" + error +
          "); the sky is stretched every frame");
      copyRefused_ = true;
      stretched_.Free();
      stretchedValid_ = false;
      restore();
      return false;
    }
  }
  restore();
  return true;
}

}  // namespace vel
