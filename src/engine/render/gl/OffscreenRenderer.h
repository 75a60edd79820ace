// The renderer on an offscreen context and target: renders the running game's current state at a
// chosen size with no window and no display, and reads the picture back. The headless runner's
// screenshots, the render tests and the render benchmark use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Renderer.h"

namespace vel {

class OffscreenRenderer {
 public:
  OffscreenRenderer() = default;
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Creates the context and the renderer. false with the reason (no EGL, no Mesa, a shader
  // that does not compile).
  bool Open(const std::string& assetsDir, std::string& error,
            gl::Profile profile = gl::Profile::Core33);
  // Draws one frame of the current scene into a width x height target (the device's screen
  // size must match for the UI and cameras: SetScreen does both). The frame shows everything:
  // pictures still painted in the background are waited for (Renderer::RenderFrameComplete),
  // unless SetLive draws it as the game's window does.
  bool Render(int width, int height, float seconds, std::string& error);
  // Live: frames leave out what is still being painted, as the game's window shows them (for
  // measuring the frames a player sees).
  void SetLive(bool live) { live_ = live; }
  // The last rendered frame as RGBA rows from the top.
  void ReadPixels(std::vector<std::uint8_t>& rgba) const;
  bool SavePng(const std::string& path, std::string& error) const;
  // Waits until the GPU (or llvmpipe) has finished every draw.
  void Finish() const;

  Renderer& GetRenderer() { return *renderer_; }
  int Width() const { return target_.Width(); }
  int Height() const { return target_.Height(); }

 private:
  OffscreenContext context_;
  std::unique_ptr<Renderer> renderer_;
  FrameBuffer target_;
  bool live_ = false;
};

}  // namespace vel
