// OffscreenRenderer: EGL context, FrameBuffer target, Renderer.
#include "engine/render/gl/OffscreenRenderer.h"

#include "engine/render/gl/Screenshot.h"

namespace vel {

// The renderer is released while its context is current, because deleting GL objects needs one.
// Members are destroyed in reverse order of declaration, so target_ also goes before context_.
OffscreenRenderer::~OffscreenRenderer() {
  if (renderer_) context_.MakeCurrent();
  renderer_.reset();
}

bool OffscreenRenderer::Open(const std::string& assetsDir, std::string& error,
                             gl::Profile profile) {
  if (!context_.Create(profile, error)) {
    error = "Renderer: no offscreen OpenGL context: " + error;
    return false;
  }
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(profile, assetsDir, error)) {
    // Dropping the half-made renderer leaves renderer_ null, which is how Render knows that
    // nothing is open.
    renderer_.reset();
    return false;
  }
  return true;
}

bool OffscreenRenderer::Render(int width, int height, float seconds, std::string& error) {
  if (!renderer_ || !context_.MakeCurrent()) {
    error = "Renderer: the offscreen context is not open";
    return false;
  }
  // Resizing makes GL calls, so it has to come after MakeCurrent above.
  if (!target_.Resize(width, height)) {
    error = "Renderer: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
            " offscreen target";
    return false;
  }
  target_.Bind();
  if (live_)
    renderer_->RenderFrame({0, 0, width, height}, seconds);
  else
    renderer_->RenderFrameComplete({0, 0, width, height}, seconds);
  return true;
}

// Reads whatever target_ holds and does not make the context current itself, so it relies on an
// earlier Render having left it current on this thread.
void OffscreenRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  target_.Bind();
  Screenshot::Read({0, 0, target_.Width(), target_.Height()}, rgba);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> rgba;
  ReadPixels(rgba);
  return Screenshot::WritePng(path, target_.Width(), target_.Height(), rgba, error);
}

void OffscreenRenderer::Finish() const { glFinish(); }

}  // namespace vel
