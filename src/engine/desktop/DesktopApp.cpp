// DesktopApp: window, context, loop, app events, overlay and screenshots.
#include "engine/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/SdlAudioOutput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

namespace {
double MillisSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

DesktopApp::DesktopApp(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
  if (window_ && !options_.offscreen) StorePlacement();
  engine_.GetDevice().SetScreenCapturer(nullptr);
  if (renderSystem_) engine_.RemoveSystem(renderSystem_);
  renderer_.reset();
  audio_.reset();
  if (inFlight_ && context_) glDeleteSync(static_cast<GLsync>(inFlight_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool DesktopApp::Open(std::string& error) {
  if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Velunara: cannot open a window (") + SDL_GetError() +
            "). With no display, run with --offscreen or --headless.";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string videoDriver = driver ? driver : "";
  if (!options_.offscreen && (videoDriver == "offscreen" || videoDriver == "dummy")) {
    // No display: SDL would open a window nobody can see.
    error = "Velunara: no display to open a window on (SDL found only its '" + videoDriver +
            "' video driver). Run with --offscreen to draw without a display, or --headless.";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  // A phone held upright, as large as fits on the screen.
  int w = options_.width, h = options_.height;
  SDL_DisplayMode mode;
  if (!options_.offscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 &&
      h > mode.h * 9 / 10) {
    w = w * (mode.h * 9 / 10) / h;
    h = mode.h * 9 / 10;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.offscreen) flags = SDL_WINDOW_OPENGL;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  bool fullscreen = false;
  if (!options_.offscreen) {
    // Where the player left it last time, if that still fits a display.
    if (std::optional<WindowRect> placed = StoredPlacement()) {
      x = placed->x;
      y = placed->y;
      w = placed->w;
      h = placed->h;
    }
    fullscreen = PrefStore::Current().GetInt(WindowPlacement::WINDOW_FULLSCREEN, 0) == 1;
  }
  window_ = SDL_CreateWindow("Velunara", x, y, w, h, flags);
  if (!window_) {
    error = std::string("Velunara: cannot create the window (") + SDL_GetError() + ")";
    return false;
  }
  if (!options_.offscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    if (fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("Velunara: cannot create an OpenGL 3.3 core context (") + SDL_GetError() +
            "); is Mesa (libgl1-mesa-dri) installed?";
    return false;
  }
  SDL_GL_SetSwapInterval(options_.vsync && !options_.offscreen ? 1 : 0);

  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(gl::Profile::Core33, engine_.AssetsDir(), error)) return false;
  engine_.GetDevice().SetScreenCapturer([this](const std::string& path, std::string& why) {
    return renderer_->SavePng(path, area_, why);
  });

  if (!options_.offscreen) {
    audio_ = std::make_unique<SdlAudioOutput>();
    if (!audio_->Open(engine_)) audio_.reset();
  }

  input_ = std::make_unique<DesktopInput>(InputSystem::Of(engine_));
  UpdateArea();
  renderSystem_ = engine_.AddSystem(FramePhase::Render, [this] {
    // The overlay lines of the last frame were drawn (or, in a script, kept for its screenshots).
    DebugOverlay::Pending().clear();
    // The bars around the game area are black; the renderer draws inside it.
    FrameBuffer::BindDefault();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableW_, drawableH_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    FrameStats::TimePoint start = FrameStats::Now();
    renderer_->MutableStats().frameMillis = frameMillis_;
    renderer_->RenderFrame(area_, static_cast<float>(MillisSince(started_) / 1000.0));
    // Offscreen, every frame is finished before the next one starts: the frame's time is its
    // drawing, and the software rasterizer never queues frames (which would grow memory
    // without end, scripted frames being never swapped).
    if (options_.offscreen) WaitForGpu();
    const RenderStats& r = renderer_->Stats();
    engine_.Stats().AddDrawn(
        {r.drawCalls, r.instances, r.points, r.triangles, r.particles, r.uiQuads},
        FrameStats::MillisBetween(start, FrameStats::Now()));
  });
  started_ = lastFrame_ = std::chrono::steady_clock::now();
  Log("Velunara: window " + std::to_string(drawableW_) + "x" + std::to_string(drawableH_) +
      " px, game area " + std::to_string(area_.width) + "x" + std::to_string(area_.height) +
      ", video " + videoDriver + ", " + OffscreenContext::RendererName());
  return true;
}

void DesktopApp::UpdateArea() {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  area_ = Letterbox::Fit(drawableW_, drawableH_);
  engine_.GetDevice().SetScreenSize(
      {static_cast<float>(area_.width), static_cast<float>(area_.height)});
  input_->SetArea(area_, drawableH_,
                  ww > 0 ? static_cast<float>(drawableW_) / static_cast<float>(ww) : 1.0f);
}

std::optional<WindowRect> DesktopApp::StoredPlacement() const {
  std::string text = PrefStore::Current().GetString(WindowPlacement::WINDOW_RECT, "");
  if (text.empty()) return std::nullopt;
  std::optional<WindowRect> stored = WindowPlacement::Parse(text);
  if (!stored) {
    Log("Velunara: the stored window place '" + text +
        "' is not x,y,w,h; the window opens "
        "at its default place");
    return std::nullopt;
  }
  std::vector<WindowRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayUsableBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
  }
  return WindowPlacement::Fit(*stored, displays);
}

void DesktopApp::NoteWindowedPlace() {
  // Only a plain window's place is kept: full screen and maximised are states, not places.
  Uint32 f = SDL_GetWindowFlags(window_);
  if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
           SDL_WINDOW_MINIMIZED))
    return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void DesktopApp::StorePlacement() {
  PrefStore& prefs = PrefStore::Current();
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  prefs.SetInt(WindowPlacement::WINDOW_FULLSCREEN, full ? 1 : 0);
  if (windowed_.w >= WindowPlacement::kMinWidth && windowed_.h >= WindowPlacement::kMinHeight)
    prefs.SetString(WindowPlacement::WINDOW_RECT, WindowPlacement::Format(windowed_));
}

void DesktopApp::HandleEvent(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  if (e.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateArea();
        NoteWindowedPlace();
        break;
      case SDL_WINDOWEVENT_MOVED:
        NoteWindowedPlace();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!minimised_) {
          minimised_ = true;
          engine_.SendAppPause(true);
        }
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        if (minimised_) {
          minimised_ = false;
          engine_.SendAppPause(false);
          lastFrame_ = std::chrono::steady_clock::now();
        }
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine_.SendAppFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine_.SendAppFocus(false);
        break;
      default:
        break;
    }
    return;
  }
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    if (e.key.keysym.sym == SDLK_F12) shotRequested_ = true;
    if (e.key.keysym.sym == SDLK_F3) options_.overlay = !options_.overlay;
    if (e.key.keysym.sym == SDLK_F11)
      SDL_SetWindowFullscreen(window_, SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP
                                           ? 0
                                           : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  input_->Handle(e);
}

void DesktopApp::DrawOverlay() {
  std::vector<std::string>& pending = DebugOverlay::Pending();
  // The lines are kept from frame to frame and written in place, so a steady overlay allocates
  // nothing.
  size_t n = 0;
  if (options_.overlay) {
    engine_.Stats().WriteOverlay(overlayLines_, area_.width, area_.height);
    n = FrameStats::kOverlayLines;
  }
  for (const std::string& line : pending) {
    if (overlayLines_.size() <= n) overlayLines_.emplace_back().reserve(128);
    overlayLines_[n++].assign(line);
  }
  if (n == 0) return;
  overlayLines_.resize(n);
  renderer_->DrawOverlay(area_, overlayLines_);
}

void DesktopApp::WaitForGpu() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) return;
  GLenum r = GL_TIMEOUT_EXPIRED;
  // A frame longer than a second (a huge window on the software renderer) still finishes.
  while (r == GL_TIMEOUT_EXPIRED)
    r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
  glDeleteSync(fence);
}

std::string DesktopApp::NextScreenshotPath() const {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
  std::string base = dir + "/velunara-" + stamp;
  std::string path = base + ".png";
  // The folder comes from the command line: a name the file system refuses ends the search
  // (the write then fails and says why) instead of throwing.
  std::error_code ec;
  for (int i = 2; std::filesystem::exists(path, ec) && !ec; ++i)
    path = base + "-" + std::to_string(i) + ".png";
  return path;
}

bool DesktopApp::Step() {
  SDL_Event e;
  if (minimised_) {
    // In the background the game does not run, as on a phone.
    if (SDL_WaitEventTimeout(&e, 200)) HandleEvent(&e);
  }
  while (SDL_PollEvent(&e)) HandleEvent(&e);
  if (quit_ || engine_.QuitRequested()) return false;
  if (minimised_) return true;

  auto now = std::chrono::steady_clock::now();
  Ticks step = engine_.GetOptions().fixedStep;
  if (!options_.fixedStep) {
    // Wall time since the last frame, capped so a stall does not fast-forward the game.
    double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    step = SecondsToTicks(std::clamp(seconds, 0.0, 0.25));
  }
  frameMillis_ = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
  lastFrame_ = now;
  // The frame measured runs from here to the end of its drawing (below), the swap included.
  engine_.Stats().BeginFrame();
  engine_.Frame(step);
  if (engine_.QuitRequested()) {
    engine_.Stats().EndFrame();
    return false;
  }

  if (shotRequested_) {
    shotRequested_ = false;
    std::error_code ec;
    if (!options_.screenshotDir.empty())
      std::filesystem::create_directories(options_.screenshotDir, ec);
    std::string path = NextScreenshotPath(), error;
    if (renderer_->SavePng(path, area_, error))
      Log("Velunara: screenshot saved to " + path);
    else
      Log("Velunara: screenshot failed: " + error);
  }
  // The game's end-of-frame captures, of the game area as drawn (no overlay).
  engine_.GetDevice().RunCaptures();
  DrawOverlay();
  SDL_GL_SwapWindow(window_);
  if (options_.offscreen) {
    // The scene was finished in the render phase; this finishes the overlay and the swap.
    WaitForGpu();
  } else {
    // At most one frame in flight behind this one: a driver that never blocks on the swap
    // would otherwise queue frames without end, and frame times would show the queueing.
    if (inFlight_) {
      glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
      glDeleteSync(static_cast<GLsync>(inFlight_));
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  engine_.Stats().EndFrame();
  ++frames_;
  if (frames_ == 1) {
    firstFrameMillis_ = MillisSince(options_.launched);
    char buf[96];
    std::snprintf(buf, sizeof buf, "Velunara: first frame %.0f ms after launch", firstFrameMillis_);
    Log(buf);
  }
  return options_.maxFrames < 0 || frames_ < options_.maxFrames;
}

int DesktopApp::Run() {
  while (Step()) {
  }
  if (!options_.finalScreenshot.empty()) {
    std::string error;
    if (!Screenshot(options_.finalScreenshot, error)) {
      Log("Velunara: screenshot failed: " + error);
      return 1;
    }
  }
  return 0;
}

bool DesktopApp::Screenshot(const std::string& path, std::string& error) {
  FrameBuffer::BindDefault();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableW_, drawableH_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer_->RenderFrameComplete(area_, static_cast<float>(MillisSince(started_) / 1000.0));
  DrawOverlay();
  return renderer_->SavePng(path, area_, error);
}

void DesktopApp::AddCommands(HeadlessRunner& runner) {
  runner.AddCommand("screenshot", [this](const std::vector<std::string>& args) -> Json {
    // args[0] is the command's own name.
    if (args.size() != 2) return Json{{"ok", false}, {"error", "usage: screenshot FILE"}};
    std::string error;
    if (!Screenshot(args[1], error)) return Json{{"ok", false}, {"error", error}};
    return Json{{"ok", true},
                {"file", args[1]},
                {"width", area_.width},
                {"height", area_.height},
                {"drawCalls", renderer_->Stats().drawCalls}};
  });
  runner.AddCommand("overlay", [this](const std::vector<std::string>& args) -> Json {
    options_.overlay = args.size() < 2 || args[1] != "0";
    return Json{{"ok", true}, {"overlay", options_.overlay}};
  });
}

}  // namespace vel
