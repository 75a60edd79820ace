// The renderer of the running game: the 3D scene of every camera, then the UI canvas over it,
// then the debug overlay, into a viewport of the bound framebuffer (the window's letterboxed
// game area, or an offscreen FrameBuffer). Needs a current OpenGL 3.3 core or ES 3.0 context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/PassTimer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/TextureCache.h"
#include "platform/render.h"

namespace vel {

class UiRenderer;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the shaders and GPU state in the current context; false with the reason in `error`.
  bool Init(gl::Profile profile, const std::string& assetsDir, std::string& error);
  // Draws the scene and the UI. `seconds` is real time (twinkles and shimmer).
  void RenderFrame(const Viewport& vp, float seconds);
  // RenderFrame, and where it left out pictures still painted in the background, waits for
  // them and draws again: a frame that shows everything (screenshots, tests).
  void RenderFrameComplete(const Viewport& vp, float seconds);
  // Whether the last frame showed everything (nothing held back for its picture).
  bool Ready() const { return stats_.heldBack == 0; }
  // Draws text lines in the top-left corner over everything (the F3 overlay, DebugOverlay).
  void DrawOverlay(const Viewport& vp, const std::vector<std::string>& lines);
  // Reads the viewport and writes it as a PNG file.
  bool SavePng(const std::string& path, const Viewport& vp, std::string& error);

  const RenderStats& Stats() const { return stats_; }
  // Things drawn for the first time so far (meshes and pictures uploaded, texts laid out,
  // glyphs rasterised): a frame that raises it did work that later frames reuse.
  std::int64_t FirstDraws() const;
  RenderStats& MutableStats() { return stats_; }
  UiRenderer& Ui() { return *ui_; }
  SceneRenderer& Scene() { return *scene_; }
  // Per-pass costs of the frames drawn while it is on (off unless a measurement turns it on).
  PassTimer& Passes() { return passes_; }

 private:
  ShaderLibrary shaders_;
  PassTimer passes_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<MeshCache> meshes_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  RenderStats stats_;
  int frames_ = 0;
};

}  // namespace vel
