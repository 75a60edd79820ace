// The star sky's gradient and nebula, kept as a picture a quarter of the viewport's size and
// stretched over it with bilinear filtering. The nebula is a full-screen shader whose wisps span
// hundreds of pixels, so a quarter of the size looks the same for a sixteenth of the shading; the
// picture is drawn again only when the camera turns (by more than a small fraction of a pixel),
// the viewport's size or the sky's colours change. The stars are drawn over it each frame.
//
// Stretching is itself a filtered pass over every pixel, so once the picture has held still for
// a frame it is also kept stretched at the viewport's size and copied into the framebuffer
// (a copy, not a shaded pass) until it changes; a turning camera stretches straight into the
// framebuffer as before. Where the driver will not copy (a multisampled framebuffer under ES,
// a refused target or copy), the stretch is drawn every frame.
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

  // The software driver compiles a program for each shader, target and draw state the first
  // time it draws with them, several milliseconds for the nebula's: drawn once here, the
  // nebula into a small picture like its own and the stretch into `target` with an empty
  // viewport (no pixel changes), that cost leaves the first frame that shows a sky. Restores
  // `target` as the bound framebuffer; the viewport is the caller's to set.
  void WarmUp(ShaderLibrary& shaders, GLuint target);

  // How many times the picture has been drawn anew (for tests and measurements).
  int Redraws() const { return redraws_; }
  // How many frames copied the stretched picture instead of stretching it.
  int Copies() const { return copies_; }

 private:
  bool Matches(const StarSky& sky, const Matrix4x4& invViewProj, int w, int h) const;
  bool Resize(int w, int h);
  // Copies the stretched picture into `vp` of `target` (stretching it first when it is not
  // kept yet); false when the driver cannot, and the caller stretches into `target`.
  bool Copy(const Viewport& vp, GLuint target);

  TextureTarget picture_;
  TextureTarget stretched_;      // the picture at the viewport's size, when it held still
  bool stretchedValid_ = false;  // holds the current picture
  bool copyRefused_ = false;     // the driver refused the target or the copy: stretch each frame
  bool copyChecked_ = false;     // the first copy's error was looked at
  GLuint vao_ = 0;
  int forWidth_ = 0, forHeight_ = 0;  // of the viewport it was drawn for
  bool valid_ = false;
  bool refused_ = false;  // the driver would not make the picture: shade at full size
  Matrix4x4 invViewProj_;
  Color top_, bottom_, nebula_;
  int redraws_ = 0, copies_ = 0;
};

}  // namespace vel
