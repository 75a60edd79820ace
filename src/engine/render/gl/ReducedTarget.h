// Soft see-through things (glows, haze, large soft particles) drawn into a colour target half the
// viewport's size, then laid over the scene in one bilinear pass. On a renderer that pays for
// every pixel shaded this quarters the cost of the largest, smoothest things on screen.
//
// The target holds what the soft things add and what they leave of the scene behind them:
// light in rgb (cleared to 0) and the scene's remaining share in a (cleared to 1). Blending into
// it keeps that form (see Blend), and the pass over the scene is `scene * a + rgb`, so additive
// and alpha-blended things keep their order among themselves and look as they did at full size.
// The scene's depth is copied into the target at the reduced size first, so bodies still hide
// what is behind them. Only the screen area the soft things cover is copied and laid over.
//
// A depth copy needs the same depth format on both sides, so the target takes the format of the
// framebuffer the scene is drawn into (a window's is the driver's choice: 24 bits with 8 of
// stencil under Mesa's X visuals, 24 bits alone on its offscreen surfaces). Where the driver
// still refuses the copy (a multisampled window, a format of its own), the scene is drawn from
// the next frame on into a target of ours with 24-bit depth and its colour copied out once a
// frame (BeginScene, EndScene); only when even that copy is refused are the soft things drawn
// at full size.
//
// Use per frame: BeginScene when DrawsSceneItself, then per camera: Reset, Cover for every soft
// thing, Begin, the draws, End; then EndScene.
#pragma once

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/TextureTarget.h"
#include "platform/math.h"
#include "platform/render.h"

namespace vel {

class ShaderLibrary;
struct Viewport;

class ReducedTarget {
 public:
  // The target is this many times smaller than the viewport along each side.
  static constexpr int kDivisor = 2;

  ReducedTarget();
  ~ReducedTarget();
  ReducedTarget(const ReducedTarget&) = delete;
  ReducedTarget& operator=(const ReducedTarget&) = delete;

  // Forgets the covered area (a new camera).
  void Reset();
  // Particles at least this many pixels across are soft enough to draw at the reduced size.
  static constexpr float kSoftPixels = 24.0f;

  // Whether a particle of `size` at `pos` is kSoftPixels or more across on a viewport `height`
  // pixels high (or reaches the camera's plane).
  static bool Soft(const Matrix4x4& viewProj, const Matrix4x4& proj, int height, Vector3 pos,
                   float size);
  // The soft particles of a camera may cover, counted as the squares of their sizes in pixels,
  // this many times the camera's pixels; beyond that every soft particle is drawn smaller by the
  // same factor so that they cover just that (a deterministic cap on the worst frames).
  static constexpr float kSoftAreaBudget = 6.0f;

  // Adds the screen area of the soft particles of `ps`; true when it has any.
  bool CoverParticles(const ParticleSystem& ps, const Matrix4x4& viewProj, const Matrix4x4& proj,
                      int height);
  // Adds a sphere's screen area, seen through `viewProj` whose projection part is `proj`.
  void Cover(const Matrix4x4& viewProj, const Matrix4x4& proj, Vector3 center, float radius);
  bool Covered() const { return x1_ > x0_ && y1_ > y0_; }
  // Whether drawing at half size saves more than copying the depth in and laying the picture
  // over cost: the soft things cover their area (the sum of their squares over the area that
  // holds them all) more than `minOverdraw` times. A single glow does not pay: laying the
  // picture over costs about what drawing it did.
  static constexpr float kMinOverdraw = 2.0f;
  bool Pays(float minOverdraw) const;
  // The size factor of this camera's soft particles (1 within the area budget) for a viewport of
  // `pixels` pixels.
  float SoftScale(int pixels) const;
  // The covered area in normalised device coordinates (-1..1), for tests.
  Vector4 CoveredNdc() const { return {x0_, y0_, x1_, y1_}; }

  // Binds the target to draw the covered part of the camera viewport `cv` of `vp` (the whole
  // viewport being drawn, which sizes the target), with the depth of framebuffer `target` copied
  // in. False when the driver cannot do it (the reason logged once); then `target` stays bound
  // and the soft things are drawn at full size.
  bool Begin(const Viewport& vp, const Viewport& cv, GLuint target);
  // Binds `target` again with `cv` as viewport and scissor and lays the covered area over it.
  // Returns the draw calls made.
  int End(ShaderLibrary& shaders, const Viewport& cv, GLuint target);

  // The blend that keeps the target's form for something drawn with `mode`.
  static void Blend(BlendMode mode);

  // How the scene's depth reaches the target: not tried yet, copied from the framebuffer the
  // scene is drawn into, copied from the scene target of ours, or not at all (full size).
  enum class DepthPath { Untried, Copied, OwnScene, FullSize };
  DepthPath Path() const;

  // The depth format a target needs to take a depth copy from `framebuffer` (0: the window's),
  // read from the driver; GL_DEPTH_COMPONENT24 where it says nothing.
  static GLenum DepthFormatOf(GLuint framebuffer);

  // Whether the scene is to be drawn into the target of ours (the window's depth was refused).
  bool DrawsSceneItself() const { return ownScene_ && !refused_; }
  // Takes that way from the next frame on whatever the driver would copy (benchmarks of its cost).
  void UseSceneTarget() { ownScene_ = true; }
  // Binds the scene target at `vp`'s size and returns it (`vp` is then to be drawn at the
  // origin); 0 when the driver refuses it (said once; the soft things go to full size).
  GLuint BeginScene(const Viewport& vp);
  // Copies (or, into a multisampled framebuffer, draws) the scene target's colour into `vp` of
  // framebuffer `target`, which stays bound. Returns the draw calls made.
  int EndScene(ShaderLibrary& shaders, const Viewport& vp, GLuint target);

 private:
  bool Resize(int w, int h);
  void Refuse(const std::string& why);

  TextureTarget target_;
  TextureTarget scene_;  // the scene target of ours, once the window's depth was refused
  GLuint vao_ = 0;
  bool refused_ = false, checked_ = false, ownScene_ = false;
  GLuint source_ = 0;  // the framebuffer whose depth the target was made for
  bool sourceKnown_ = false;
  GLenum depthFormat_ = GL_DEPTH_COMPONENT24;
  float x0_ = 1, y0_ = 1, x1_ = -1, y1_ = -1;  // covered area, normalised device coordinates
  float drawnArea_ = 0;  // the squares of the soft things on screen, normalised device units
  double softArea_ = 0;  // squared pixel sizes of the soft particles covered
  int rx_ = 0, ry_ = 0, rw_ = 1, rh_ = 1;      // the camera's part of the target, in texels
  int ax0_ = 0, ay0_ = 0, ax1_ = 0, ay1_ = 0;  // the covered texels
};

}  // namespace vel
