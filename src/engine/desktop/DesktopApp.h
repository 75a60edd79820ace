// The desktop front end: an SDL2 window with an OpenGL 3.3 core context (high-DPI aware,
// resizable, the game's upright area letterboxed inside), the audio device, and the game loop:
//
//   each frame   window events -> the input queue (DesktopInput) and app events (minimise or
//                restore: onAppPause; focus: onAppFocus; close: quit), the engine's frame (its
//                render step draws the scene and the UI into the game area), the F3 overlay,
//                an F12 screenshot, then the swap; at most one frame stays in flight behind it.
//
// Offscreen (no display): SDL's offscreen video driver on Mesa's software renderer, the same
// code path, nothing shown. Every frame, scripted or of the loop, waits until its drawing is
// finished, so memory stays flat and the measured frame time includes the drawing. With a fixed
// step every frame advances the clock by the engine's fixed step, whatever the wall clock did,
// so runs repeat exactly.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/desktop/WindowPlacement.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/gl/Renderer.h"

struct SDL_Window;

namespace vel {

class DesktopInput;
class SdlAudioOutput;

struct DesktopOptions {
  int width = 540;  // window size in screen points (the game area when not letterboxed)
  int height = 960;
  bool offscreen = false;
  bool fixedStep = false;
  bool vsync = true;
  bool overlay = false;
  int maxFrames = -1;           // stop after this many frames (-1: run until closed)
  std::string finalScreenshot;  // written after the last frame of maxFrames
  std::string screenshotDir;    // where F12 puts its pictures
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

class DesktopApp {
 public:
  DesktopApp(Engine& engine, DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window, the GL context, the renderer and the audio device; false with the reason.
  bool Open(std::string& error);
  // The game loop; returns when the window closes, the game asks to quit or maxFrames ran.
  // Returns 0, or 1 when the final screenshot could not be written.
  int Run();
  // One frame of the loop; false once the loop should end.
  bool Step();
  // Renders the current state into the back buffer and writes it as a PNG.
  bool Screenshot(const std::string& path, std::string& error);
  // Headless commands for scripted runs in the window: "screenshot FILE", "overlay 0|1".
  void AddCommands(HeadlessRunner& runner);

  Renderer& GetRenderer() { return *renderer_; }
  Viewport GameArea() const { return area_; }
  int FramesRun() const { return frames_; }
  double FirstFrameMillis() const { return firstFrameMillis_; }

 private:
  void UpdateArea();
  void HandleEvent(const void* sdlEvent);
  void DrawOverlay();
  // Waits until the GPU has finished every command given so far.
  void WaitForGpu();
  std::string NextScreenshotPath() const;
  // The window's last place from the save, fitted to today's displays (null: the default).
  std::optional<WindowRect> StoredPlacement() const;
  void NoteWindowedPlace();
  void StorePlacement();

  Engine& engine_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DesktopInput> input_;
  int renderSystem_ = 0;
  Viewport area_;
  int drawableW_ = 1, drawableH_ = 1;
  std::unique_ptr<SdlAudioOutput> audio_;
  void* inFlight_ = nullptr;  // fence (GLsync) of the last frame handed to the driver
  bool minimised_ = false;
  WindowRect
      windowed_;  // the last place of the window when it was neither full screen nor maximised
  bool quit_ = false;
  bool shotRequested_ = false;
  int frames_ = 0;
  double firstFrameMillis_ = -1;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point started_;
  double frameMillis_ = 0;
  std::vector<std::string> overlayLines_;
};

}  // namespace vel
