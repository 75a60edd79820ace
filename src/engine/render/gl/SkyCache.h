// The star sky's gradient and nebula, kept as a picture a quarter of the viewport's size and
// stretched over it with bilinear filtering. The nebula is a full-screen shader whose wisps span
// hundreds of pixels, so a quarter of the size looks the same for a sixteenth of the shading; the
// picture is drawn again only when the camera turns (by more than a small fraction of a pixel),
// the viewport's size or the sky's colours change. The stars are drawn over it each frame.
#pragma once

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/TextureTarget.h"
#include "platform/math.h"

namespace vel {

class ShaderLibrary;
class StarSky;
struct Viewport;

class SkyCache {
 public:
  // The picture is this many times smaller than the viewport along each side.
  static constexpr int kDivisor = 4;

  SkyCache();
  ~SkyCache();
  SkyCache(const SkyCache&) = delete;
  SkyCache& operator=(const SkyCache&) = delete;

  // Fills `vp` of the framebuffer `target` with the gradient and nebula of `sky` seen through
  // `invViewProj` (rotation-only view and the sky's projection, inverted). Leaves `target` bound
  // with `vp` as viewport and scissor, blending and depth test off. Returns the draw calls made.
  int Draw(ShaderLibrary& shaders, const StarSky& sky, const Matrix4x4& invViewProj,
           const Viewport& vp, GLuint target);

  // How many times the picture has been drawn anew (for tests and measurements).
  int Redraws() const { return redraws_; }

 private:
  bool Matches(const StarSky& sky, const Matrix4x4& invViewProj, int w, int h) const;
  bool Resize(int w, int h);

  TextureTarget picture_;
  GLuint vao_ = 0;
  int forWidth_ = 0, forHeight_ = 0;  // of the viewport it was drawn for
  bool valid_ = false;
  bool refused_ = false;  // the driver would not make the picture: shade at full size
  Matrix4x4 invViewProj_;
  Color top_, bottom_, nebula_;
  int redraws_ = 0;
};

}  // namespace vel
