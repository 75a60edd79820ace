// Renderer: the frame's order (scene, UI, overlay), stats and screenshots.
#include "engine/render/gl/Renderer.h"

#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/UiRenderer.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Runs each frame as the scene first, then world texts, then the UI, so that later layers cover
// earlier ones, and keeps the frame's counts for callers to read. Init has to succeed before
// anything is drawn, since it makes the scene and UI renderers on top of the shared shaders and
// caches.
Renderer::Renderer() = default;

Renderer::~Renderer() {
  // GPU objects go before the caches they draw from.
  ui_.reset();
  scene_.reset();
  meshes_.reset();
  textures_.reset();
}

namespace {

// The software rasterizer allocates and frees blocks of megabytes every frame (vertex and bin
// storage of large draws). Above glibc's mmap threshold each one is mapped, faulted in page by
// page and unmapped again, a frame's worth of page faults; the threshold only adapts while the
// process itself happens to free such blocks. A fixed threshold of the most glibc allows, and a
// trim threshold above it, keep those blocks in the heap to be reused from frame to frame.
void KeepLargeBlocksInTheHeap() {
#ifdef __GLIBC__
  static const bool kept = [] {
    return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
  }();
  (void)kept;
#endif
}

}  // namespace

bool Renderer::Init(gl::Profile profile, const std::string& assetsDir, std::string& error) {
  KeepLargeBlocksInTheHeap();
  if (!shaders_.Build(profile, assetsDir, error)) return false;
  textures_ = std::make_unique<TextureCache>();
  meshes_ = std::make_unique<MeshCache>();
  scene_ = std::make_unique<SceneRenderer>(shaders_, *textures_, *meshes_, profile, passes_);
  ui_ = std::make_unique<UiRenderer>(shaders_, *textures_);
  std::string fontError;
  if (!ui_->LoadFonts(assetsDir, Localization::CurrentLanguage(), fontError))
    Log(fontError + "; texts will not be drawn");
  std::string glError = gl::TakeError();
  if (!glError.empty()) {
    error = "Renderer: OpenGL reported " + glError + " while setting up";
    return false;
  }
  return true;
}

void Renderer::RenderFrame(const Viewport& vp, float seconds) {
  auto start = std::chrono::steady_clock::now();
  RenderStats s;
  s.frameMillis = stats_.frameMillis;
  passes_.BeginFrame();
  // The UI's layers are brought up to date first, so the scene and everything laid over it are
  // drawn into the target in one go.
  ui_->Prepare(vp, s);
  passes_.Mark(PassTimer::Ui);
  scene_->Render(vp, seconds, s);
  ui_->RenderWorldTexts(vp, s);
  ui_->Composite(vp, s);
  passes_.Mark(PassTimer::Ui);
  passes_.EndFrame();
  s.renderMillis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  stats_ = s;
  // Free GPU copies of meshes and pictures now and then (not every frame: it walks the caches).
  if (++frames_ % 300 == 0) {
    meshes_->Sweep();
    textures_->Sweep();
  }
}

void Renderer::RenderFrameComplete(const Viewport& vp, float seconds) {
  RenderFrame(vp, seconds);
  // A drawing can ask for pictures it had not asked for before (a row shown once another's
  // picture arrived), so a few rounds; each waits only for what is already being painted.
  for (int round = 0; round < 4 && !Ready(); ++round) {
    Resources::FinishBackgroundMakes();
    RenderFrame(vp, seconds);
  }
  if (!Ready())
    Log("Renderer: " + std::to_string(stats_.heldBack) +
        " images and meshes still wait for their pictures after four rounds; drawn without them");
}

std::int64_t Renderer::FirstDraws() const {
  return (textures_ ? textures_->Uploads() : 0) + (meshes_ ? meshes_->Uploads() : 0) +
         (ui_ ? ui_->FirstDraws() : 0);
}

void Renderer::DrawOverlay(const Viewport& vp, const std::vector<std::string>& lines) {
  // Counts into a copy, so the overlay's own draws stay out of the stats it may be showing.
  RenderStats s = stats_;
  ui_->DrawOverlay(vp, lines, s);
}

bool Renderer::SavePng(const std::string& path, const Viewport& vp, std::string& error) {
  std::vector<std::uint8_t> rgba;
  Screenshot::Read(vp, rgba);
  return Screenshot::WritePng(path, vp.width, vp.height, rgba, error);
}

}  // namespace vel
