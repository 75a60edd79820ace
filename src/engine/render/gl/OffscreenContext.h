// An OpenGL context with no window and no display: EGL on Mesa's surfaceless platform (the
// software renderer llvmpipe when there is no GPU, or with LIBGL_ALWAYS_SOFTWARE=1). Drawing goes
// to a FrameBuffer. Used by the headless runner's screenshots, the offscreen render tests and
// benchmarks.
#pragma once

#include <string>

#include "engine/render/gl/Gl.h"

namespace vel {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates the context and makes it current. false with the reason in `error`.
  bool Create(gl::Profile profile, std::string& error);
  bool MakeCurrent();
  // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)").
  static std::string RendererName();

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace vel
