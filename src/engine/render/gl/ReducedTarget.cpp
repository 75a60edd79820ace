// ReducedTarget: the half-size glow target, its copied depth (in the format of the scene's
// framebuffer, or from a scene target of ours), its blending and the pass over the scene.
#include "engine/render/gl/ReducedTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "platform/log.h"

namespace vel {

namespace {
float LargestAxisScale(const Matrix4x4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
  };
  return std::max({len(0), len(1), len(2)});
}
}  // namespace

ReducedTarget::ReducedTarget() { glGenVertexArrays(1, &vao_); }

ReducedTarget::~ReducedTarget() { glDeleteVertexArrays(1, &vao_); }

bool ReducedTarget::Resize(int w, int h) {
  if (target_.Resize(w, h, depthFormat_)) return true;
  Refuse("the driver refused a " + std::to_string(w) + "x" + std::to_string(h) + " glow target");
  return false;
}

void ReducedTarget::Refuse(const std::string& why) {
  Log("Renderer: " + why + "; glows and soft particles are drawn at full size from now on");
  refused_ = true;
}

ReducedTarget::DepthPath ReducedTarget::Path() const {
  if (refused_) return DepthPath::FullSize;
  if (!checked_) return DepthPath::Untried;
  if (!ownScene_) return DepthPath::Copied;
  return scene_.Framebuffer() && source_ == scene_.Framebuffer() ? DepthPath::OwnScene
                                                                 : DepthPath::Untried;
}

GLenum ReducedTarget::DepthFormatOf(GLuint framebuffer) {
  gl::TakeError();
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // The window's buffers are named by what they hold, a framebuffer's by where they attach.
  const GLenum depth = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
  const GLenum stencil = framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
  auto get = [](GLenum attachment, GLenum what) {
    GLint v = 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment, what, &v);
    return v;
  };
  GLint depthType = get(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE);
  GLint bits = 0, stencilBits = 0, component = GL_UNSIGNED_NORMALIZED;
  if (depthType != GL_NONE) {
    bits = get(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    component = get(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
    if (get(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE)
      stencilBits = get(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!gl::TakeError().empty() || depthType == GL_NONE) return GL_DEPTH_COMPONENT24;
  if (component == GL_FLOAT) return stencilBits > 0 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
  if (stencilBits > 0) return GL_DEPTH24_STENCIL8;
  if (bits > 0 && bits <= 16) return GL_DEPTH_COMPONENT16;
#ifdef GL_DEPTH_COMPONENT32
  if (bits > 24) return GL_DEPTH_COMPONENT32;  // the desktop only; ES has no 32-bit integer depth
#endif
  return GL_DEPTH_COMPONENT24;
}

GLuint ReducedTarget::BeginScene(const Viewport& vp) {
  if (!scene_.Resize(vp.width, vp.height, GL_DEPTH_COMPONENT24)) {
    Refuse("the driver refused a " + std::to_string(vp.width) + "x" + std::to_string(vp.height) +
           " scene target");
    return 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.Framebuffer());
  return scene_.Framebuffer();
}

int ReducedTarget::EndScene(ShaderLibrary& shaders, const Viewport& vp, GLuint target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_SCISSOR_TEST);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (samples == 0) {
    // A copy is the cheapest way; ES 3.0 copies into no multisampled framebuffer (a phone's
    // window may be one), which takes the drawn pass below.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.Framebuffer());
    glBlitFramebuffer(0, 0, vp.width, vp.height, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return 0;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  shaders.UseComposite(scene_.Texture());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return 1;
}

void ReducedTarget::Reset() {
  x0_ = y0_ = 1, x1_ = y1_ = -1;
  softArea_ = 0;
  drawnArea_ = 0;
}

bool ReducedTarget::Pays(float minOverdraw) const {
  return Covered() && drawnArea_ > minOverdraw * (x1_ - x0_) * (y1_ - y0_);
}

float ReducedTarget::SoftScale(int pixels) const {
  double budget = kSoftAreaBudget * static_cast<double>(pixels);
  return softArea_ > budget ? static_cast<float>(std::sqrt(budget / softArea_)) : 1.0f;
}

void ReducedTarget::Cover(const Matrix4x4& viewProj, const Matrix4x4& proj, Vector3 c, float r) {
  Vector4 clip = viewProj * Vector4{c.x, c.y, c.z, 1};
  // Reaching the camera's plane (or behind it): the whole view, to be safe.
  if (clip.w <= r || !std::isfinite(clip.w)) {
    x0_ = y0_ = -1;
    x1_ = y1_ = 1;
    drawnArea_ += 4;
    return;
  }
  float inv = 1.0f / clip.w;
  // A sphere's outline is a little wider than its radius at the centre's depth; 1.25 covers it
  // for spheres that stay clear of the camera.
  float ex = 1.25f * r * std::fabs(proj.At(0, 0)) * inv;
  float ey = 1.25f * r * std::fabs(proj.At(1, 1)) * inv;
  float x = clip.x * inv, y = clip.y * inv;
  float w = std::min(x + ex, 1.0f) - std::max(x - ex, -1.0f);
  float h = std::min(y + ey, 1.0f) - std::max(y - ey, -1.0f);
  if (w > 0 && h > 0) drawnArea_ += w * h;
  x0_ = std::max(-1.0f, std::min(x0_, x - ex));
  x1_ = std::min(1.0f, std::max(x1_, x + ex));
  y0_ = std::max(-1.0f, std::min(y0_, y - ey));
  y1_ = std::min(1.0f, std::max(y1_, y + ey));
}

bool ReducedTarget::Soft(const Matrix4x4& viewProj, const Matrix4x4& proj, int height, Vector3 pos,
                         float size) {
  float w = (viewProj * Vector4{pos.x, pos.y, pos.z, 1}).w;
  float pixelsPerNdc = 0.5f * static_cast<float>(height) * std::fabs(proj.At(1, 1));
  return w <= size || size * pixelsPerNdc >= kSoftPixels * w;
}

bool ReducedTarget::CoverParticles(const ParticleSystem& ps, const Matrix4x4& viewProj,
                                   const Matrix4x4& proj, int height) {
  const Matrix4x4& m = ps.GetNode()->LocalToWorld();
  float scale = ps.worldSpace ? 1.0f : LargestAxisScale(m);
  float pixelsPerNdc = 0.5f * static_cast<float>(height) * std::fabs(proj.At(1, 1));
  bool any = false;
  for (const ParticleSystem::Particle& p : ps.Particles()) {
    // As the particle pass places and sizes them; streaks reach half their length further.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Vector3 pos = ps.worldSpace ? p.position : m.MultiplyPoint3x4(p.position);
    float size = p.size * scale * (1.0f + (ps.endSizeScale - 1.0f) * t);
    if (!Soft(viewProj, proj, height, pos, size)) continue;
    float w = (viewProj * Vector4{pos.x, pos.y, pos.z, 1}).w;
    Vector3 vel = ps.worldSpace ? p.velocity : m.MultiplyVector(p.velocity);
    float reach = size * 0.5f + (vel * ps.streakLength).Magnitude() * 0.5f;
    // Behind the camera (a flight through a burst): a particle faces the camera at its centre's
    // depth, so it is clipped whole and covers nothing.
    if (w <= 0) continue;
    // At most the whole view: one that reaches the camera's plane must not shrink the others.
    float pixels = std::min(size * pixelsPerNdc / std::max(w, 1e-3f), 2.0f * height);
    softArea_ += static_cast<double>(pixels) * pixels;
    Cover(viewProj, proj, pos, reach);
    any = true;
  }
  return any;
}

void ReducedTarget::Blend(BlendMode mode) {
  // rgb: light added over what is behind; a: the share of the scene that still shows.
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
}

bool ReducedTarget::Begin(const Viewport& vp, const Viewport& cv, GLuint target) {
  if (refused_ || !Covered()) return false;
  if (!sourceKnown_ || target != source_) {
    sourceKnown_ = true;
    source_ = target;
    depthFormat_ = DepthFormatOf(target);
    checked_ = false;
  }
  int w = (vp.width + kDivisor - 1) / kDivisor, h = (vp.height + kDivisor - 1) / kDivisor;
  if (!Resize(w, h)) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return false;
  }
  rx_ = (cv.x - vp.x) / kDivisor;
  ry_ = (cv.y - vp.y) / kDivisor;
  rw_ = std::max(1, std::min(w - rx_, (cv.width + kDivisor - 1) / kDivisor));
  rh_ = std::max(1, std::min(h - ry_, (cv.height + kDivisor - 1) / kDivisor));
  // The covered texels with a texel to spare each side (bilinear reads one beyond).
  auto texel = [](float ndc, int origin, int size, bool up) {
    float t = (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    int i = up ? static_cast<int>(std::ceil(t)) + 1 : static_cast<int>(std::floor(t)) - 1;
    return origin + std::clamp(i, 0, size);
  };
  ax0_ = texel(x0_, rx_, rw_, false);
  ax1_ = texel(x1_, rx_, rw_, true);
  ay0_ = texel(y0_, ry_, rh_, false);
  ay1_ = texel(y1_, ry_, rh_, true);

  // The scene's depth, at the reduced size, where the soft things are.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.Framebuffer());
  glEnable(GL_SCISSOR_TEST);
  glScissor(ax0_, ay0_, ax1_ - ax0_, ay1_ - ay0_);
  if (!checked_) gl::TakeError();
  glBlitFramebuffer(cv.x, cv.y, cv.x + cv.width, cv.y + cv.height, rx_, ry_, rx_ + rw_, ry_ + rh_,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  if (!checked_) {
    checked_ = true;
    std::string error = gl::TakeError();
    if (!error.empty()) {
      // This frame's soft things go at full size; the next frames' scene into our own target,
      // unless it was our own target that was refused.
      if (ownScene_ && target == scene_.Framebuffer())
        Refuse("the driver would not copy the scene's depth into the glow target (" + error + ")");
      else
        Log("Renderer: the driver would not copy the scene's depth into the glow target (" + error +
            "); the scene is drawn into a target with 24-bit depth from now on");
      ownScene_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glScissor(cv.x, cv.y, cv.width, cv.height);
      return false;
    }
    char format[16];
    std::snprintf(format, sizeof format, "0x%04X", depthFormat_);
    LogDebug(
        std::string("Renderer: glows at half size, the scene's depth copied from ") +
        (target == scene_.Framebuffer() && ownScene_ ? "the scene target" : "the framebuffer") +
        " in depth format " + format);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
  // Nothing added, all of the scene showing; the whole camera part, so the pass over the
  // scene never reads an older frame's texels.
  glScissor(rx_, ry_, rw_, rh_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(rx_, ry_, rw_, rh_);
  glScissor(ax0_, ay0_, ax1_ - ax0_, ay1_ - ay0_);
  return true;
}

int ReducedTarget::End(ShaderLibrary& shaders, const Viewport& cv, GLuint target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(cv.x, cv.y, cv.width, cv.height);
  // The covered texels in the camera's pixels.
  auto pixel = [](int texel, int origin, int texels, int start, int pixels, bool up) {
    float p = static_cast<float>((texel - origin) * pixels) / static_cast<float>(texels);
    int i = up ? static_cast<int>(std::ceil(p)) : static_cast<int>(std::floor(p));
    return start + std::clamp(i, 0, pixels);
  };
  int px0 = pixel(ax0_, rx_, rw_, cv.x, cv.width, false);
  int px1 = pixel(ax1_, rx_, rw_, cv.x, cv.width, true);
  int py0 = pixel(ay0_, ry_, rh_, cv.y, cv.height, false);
  int py1 = pixel(ay1_, ry_, rh_, cv.y, cv.height, true);
  glEnable(GL_SCISSOR_TEST);
  glScissor(px0, py0, px1 - px0, py1 - py0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_SRC_ALPHA);  // scene * share left + light added
  float tw = static_cast<float>(target_.Width()), th = static_cast<float>(target_.Height());
  shaders.UseComposite(target_.Texture(),
                       {static_cast<float>(rx_) / tw, static_cast<float>(ry_) / th,
                        static_cast<float>(rw_) / tw, static_cast<float>(rh_) / th});
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glScissor(cv.x, cv.y, cv.width, cv.height);
  glEnable(GL_DEPTH_TEST);
  Reset();
  return 1;
}

}  // namespace vel
