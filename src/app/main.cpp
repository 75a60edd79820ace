// The velunara executable: wires the engine to the game and starts the first scene.
//   velunara                       the game in a window (mouse as the finger; F3 overlay, F12
//                                  screenshot, F11 full screen)
//   velunara --headless [SCRIPT]   commands from SCRIPT or standard input, one JSON line each
//   velunara --offscreen [SCRIPT]  the windowed renderer with no display (SDL's offscreen video
//                                  on Mesa's software renderer): with SCRIPT its commands, each
//                                  frame rendered; without, the game loop (see --frames)
// Options: --data-dir DIR (where saves live; also $VELUNARA_DATA_DIR), --memory-prefs (keep
// nothing), --assets DIR (also $VELUNARA_ASSETS), --no-start (do not load the first scene).
// Window options: --size WxH (window size in points, default 540x960), --fixed-step (every
// frame advances 20 ms, for repeatable runs), --frames N (stop after N frames), --screenshot
// FILE (written after the last frame), --overlay (start with the F3 overlay), --no-vsync.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MemoryPrefStore.h"
#include "engine/core/SqlitePrefStore.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/HeadlessScreenshots.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputCommands.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

int Usage() {
  std::cerr << "usage: velunara [--headless [SCRIPT] | --offscreen [SCRIPT]] [--data-dir DIR] "
               "[--memory-prefs] [--assets DIR] [--no-start] [--size WxH] [--fixed-step] "
               "[--frames N] [--screenshot FILE] [--overlay] [--no-vsync]\n";
  return 2;
}

bool ParseSize(const std::string& s, int& w, int& h) {
  char x = 0;
  return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0 &&
         w <= 8192 && h <= 8192;
}

// The first scene of the build: the first name in assets/Scenes/Build.json.
std::string FirstScene(const std::string& assets) {
  std::ifstream in(assets + "/Scenes/Build.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  vel::JsonResult r = vel::ParseJson(text);
  if (r && r.value->contains("scenes") && (*r.value)["scenes"].is_array() &&
      !(*r.value)["scenes"].empty())
    return (*r.value)["scenes"][0].get<std::string>();
  vel::Log("Velunara: no scene list at " + assets + "/Scenes/Build.json; starting with no scene");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  auto launched = std::chrono::steady_clock::now();
  bool headless = false, memoryPrefs = false, start = true;
  std::string script, dataDir = vel::SqlitePrefStore::DefaultDataDir(), assets;
  vel::DesktopOptions window;
  window.launched = launched;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') script = argv[++i];
    } else if (a == "--offscreen") {
      window.offscreen = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') script = argv[++i];
    } else if (a == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], window.width, window.height)) return Usage();
    } else if (a == "--frames" && i + 1 < argc) {
      window.maxFrames = std::atoi(argv[++i]);
      if (window.maxFrames <= 0) return Usage();
    } else if (a == "--screenshot" && i + 1 < argc) {
      window.finalScreenshot = argv[++i];
    } else if (a == "--fixed-step") {
      window.fixedStep = true;
    } else if (a == "--overlay") {
      window.overlay = true;
    } else if (a == "--no-vsync") {
      window.vsync = false;
    } else if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--memory-prefs") {
      memoryPrefs = true;
    } else if (a == "--no-start") {
      start = false;
    } else {
      return Usage();
    }
  }

  if (headless && window.offscreen) return Usage();

  std::unique_ptr<vel::PrefStore> prefs;
  if (memoryPrefs)
    prefs = std::make_unique<vel::MemoryPrefStore>();
  else
    prefs = std::make_unique<vel::SqlitePrefStore>(dataDir + "/prefs.db");
  auto device = std::make_unique<vel::HeadlessDevice>(nullptr);
  device->utcMillis = device->vel::Device::UtcNowMillis();
  device->offsetMinutes = device->vel::Device::LocalOffsetMinutes(device->utcMillis);
  device->language = device->vel::Device::SystemLanguage();
  device->region = device->vel::Device::SystemRegion();
  device->SetPlatform(headless ? "Headless" : "Desktop");
  std::unique_ptr<vel::Device> realDevice;
  if (!headless && script.empty()) {
    // The game in a window lives on the real clock (a minimised window loses no wall time).
    realDevice = std::make_unique<vel::Device>();
    realDevice->SetPlatform("Desktop");
  }

  vel::Engine::Options options;
  options.assetsDir = assets;
  vel::Engine engine(
      options, std::move(prefs),
      realDevice ? std::move(realDevice) : std::unique_ptr<vel::Device>(std::move(device)));
  if (start) {
    std::string first = FirstScene(engine.AssetsDir());
    if (!first.empty()) engine.Scenes().LoadSceneNow(first);
  }

  if (!headless) {
    // The window: the game loop, or (offscreen with a script) the script's commands with every
    // frame drawn.
    window.screenshotDir = dataDir + "/screenshots";
    vel::DesktopApp app(engine, window);
    std::string error;
    if (!app.Open(error)) {
      std::cerr << error << "\n";
      return 1;
    }
    int code = 0;
    bool quitSent = false;
    if (window.offscreen && !script.empty()) {
      vel::HeadlessRunner runner(engine);
      vel::AddInputCommands(runner, engine);
      app.AddCommands(runner);
      std::ifstream in(script);
      if (!in) {
        std::cerr << "velunara: cannot read script '" << script << "'\n";
        return 2;
      }
      code = runner.Run(in, std::cout) == 0 ? 0 : 1;
      quitSent = runner.QuitRequested();
    } else {
      code = app.Run();
    }
    if (!quitSent) engine.SendAppQuit();
    return code;
  }

  vel::HeadlessRunner runner(engine);
  vel::AddInputCommands(runner, engine);
  vel::HeadlessScreenshots screenshots(engine);
  screenshots.AddCommands(runner);
  int failures;
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "velunara: cannot read script '" << script << "'\n";
      return 2;
    }
    failures = runner.Run(in, std::cout);
  } else {
    failures = runner.Run(std::cin, std::cout);
  }
  if (!runner.QuitRequested()) engine.SendAppQuit();
  return failures == 0 ? 0 : 1;
}
