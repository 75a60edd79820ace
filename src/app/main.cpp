// The velunara executable: wires the engine to the game and starts the first scene. The modes
// and options are in CommandLine (`velunara --help` lists them):
//   velunara                       the game in a window (mouse as the finger; F3 overlay, F12
//                                  screenshot, F11 full screen)
//   velunara --headless [SCRIPT]   commands from SCRIPT or standard input, one JSON line each
//   velunara --offscreen [SCRIPT]  the windowed renderer with no display (SDL's offscreen video
//                                  on Mesa's software renderer): commands from SCRIPT or standard
//                                  input, each frame rendered; with --frames N the game loop
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/MemoryPrefStore.h"
#include "engine/core/SqlitePrefStore.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/DesktopDevice.h"
#include "engine/desktop/HeadlessScreenshots.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputCommands.h"
#include "game/progress/SaveBackups.h"
#include "game/progress/SaveTransfer.h"
#include "game/settings/AccessibilitySettings.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/savecode.h"

namespace {

// The first scene of the build: the first name in assets/Scenes/Build.json.
std::string FirstScene(const std::string& assets) {
  std::ifstream in(assets + "/Scenes/Build.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  vel::JsonResult r = vel::ParseJson(text);
  if (r && r.value->is_object() && r.value->contains("scenes") && (*r.value)["scenes"].is_array() &&
      !(*r.value)["scenes"].empty() && (*r.value)["scenes"][0].is_string())
    return (*r.value)["scenes"][0].get<std::string>();
  vel::Log("Velunara: no scene list at " + assets +
           "/Scenes/Build.json (an object whose \"scenes\" lists scene names); starting with no "
           "scene");
  return {};
}

// --list-backups and --restore-backup N: the backups of the save in `dataDir`.
int RunBackupTask(const vel::CommandLine& cl, const std::string& dataDir) {
  std::vector<vel::SaveBackups::Entry> list = vel::SaveBackups::List();
  if (cl.listBackups) {
    if (list.empty()) std::cout << "No backups of the save in " << dataDir << " yet\n";
    for (const vel::SaveBackups::Entry& e : list) std::cout << vel::SaveBackups::Line(e) << "\n";
    return 0;
  }
  std::string why;
  if (!vel::SaveBackups::Restore(static_cast<size_t>(cl.restoreBackup - 1), why)) {
    std::cerr << "velunara: backup " << cl.restoreBackup << " is not restored: " << why << "\n";
    return 1;
  }
  const vel::SaveBackups::Entry& e = list[static_cast<size_t>(cl.restoreBackup - 1)];
  std::cout << "Restored backup " << cl.restoreBackup << " of "
            << vel::SaveBackups::DateText(e.utcMillis) << " (galaxy " << e.galaxy << ", level "
            << e.level << "); the save it replaced is now backup 1\n";
  return 0;
}

// --export-save FILE and --import-save FILE: the save in `dataDir` as a code.
int RunTransferTask(const vel::CommandLine& cl, const std::string& dataDir) {
  namespace fs = std::filesystem;
  if (!cl.exportSave.empty()) {
    std::string code = vel::SaveTransfer::Export() + "\n";
    // Written beside the target and renamed, so a full disk never leaves half a code as FILE.
    std::string part = cl.exportSave + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << code;
    out.flush();
    bool ok = static_cast<bool>(out);
    out.close();
    std::error_code ec;
    if (ok && !out.fail()) fs::rename(part, cl.exportSave, ec);
    if (!ok || out.fail() || ec) {
      fs::remove(part, ec);
      std::cerr << "velunara: the save code could not be written to '" << cl.exportSave
                << "' (a full disk, or a folder the game may not write); the save is unchanged\n";
      return 1;
    }
    std::cout << "Wrote the save in " << dataDir << " as a code of " << code.size() - 1
              << " characters to " << cl.exportSave << "\n";
    return 0;
  }
  std::ifstream in(cl.importSave, std::ios::binary);
  std::error_code ec;
  auto size = fs::file_size(cl.importSave, ec);
  if (!in || ec) {
    std::cerr << "velunara: cannot read '" << cl.importSave << "'; the save is unchanged\n";
    return 1;
  }
  if (size > 2 * static_cast<std::uintmax_t>(vel::SaveCode::kMaxValuesBytes)) {
    std::cerr << "velunara: '" << cl.importSave << "' is " << size
              << " bytes, larger than any save code; the save is unchanged\n";
    return 1;
  }
  std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  vel::SaveTransfer::Result r = vel::SaveTransfer::Import(code);
  if (r.outcome != vel::SaveTransfer::Outcome::kImported) {
    std::cerr << "velunara: the code in '" << cl.importSave << "' is refused: " << r.why
              << "; the save is unchanged\n";
    return 1;
  }
  std::cout << "Imported the save code of " << vel::SaveBackups::DateText(r.madeUtcMillis)
            << " into " << dataDir << "; the save it replaced is now backup 1\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto launched = std::chrono::steady_clock::now();
  vel::CommandLine cl;
  if (auto exit = cl.Parse(argc, argv)) return *exit;
  const bool headless = cl.mode == vel::CommandLine::Mode::Headless;
  const bool commands = !cl.gameLoop;  // headless, or offscreen without --frames
  // A run driven by commands reads no window events, so SDL must not turn SIGINT and SIGTERM
  // into a quit event nobody reads: they end the process as they do any tool. Every preference
  // set is already its own committed write, so nothing acknowledged is lost.
  if (commands) setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  const std::string& script = cl.script;
  std::string dataDir = cl.dataDir.empty() ? vel::SqlitePrefStore::DefaultDataDir() : cl.dataDir;
  bool memoryPrefs = cl.memoryPrefs, start = !cl.noStart;
  vel::Device::SetDeveloperMode(cl.developer);
  vel::SetLogVerbose(cl.verbose);
  std::string assets = cl.assets;
  vel::DesktopOptions window;
  window.launched = launched;
  window.offscreen = cl.mode == vel::CommandLine::Mode::Offscreen;
  window.width = cl.width;
  window.height = cl.height;
  window.fixedStep = cl.fixedStep;
  window.vsync = !cl.noVsync;
  window.overlay = cl.overlay;
  window.maxFrames = cl.frames;
  window.finalScreenshot = cl.screenshot;

  const bool transferTask = !cl.exportSave.empty() || !cl.importSave.empty();
  const bool backupTask = cl.listBackups || cl.restoreBackup > 0 || transferTask;
  std::unique_ptr<vel::PrefStore> prefs;
  if (memoryPrefs)
    prefs = std::make_unique<vel::MemoryPrefStore>();
  else
    prefs = std::make_unique<vel::SqlitePrefStore>(dataDir + "/prefs.db", !backupTask);
  if (backupTask) {
    // No engine run: the store alone, read or restored, and the process ends.
    auto clock = std::make_unique<vel::FixedDevice>();
    clock->utcMillis = clock->vel::Device::UtcNowMillis();  // an export names when it was made
    vel::Engine engine(vel::Engine::Options{}, std::move(prefs), std::move(clock));
    return transferTask ? RunTransferTask(cl, dataDir) : RunBackupTask(cl, dataDir);
  }
  auto device = std::make_unique<vel::HeadlessDevice>(nullptr);
  device->utcMillis = device->vel::Device::UtcNowMillis();
  device->offsetMinutes = device->vel::Device::LocalOffsetMinutes(device->utcMillis);
  device->language = device->vel::Device::SystemLanguage();
  device->region = device->vel::Device::SystemRegion();
  device->SetPlatform(headless ? "Headless" : "Desktop");
  device->SetScreenSize({static_cast<float>(cl.width), static_cast<float>(cl.height)});
  std::unique_ptr<vel::Device> realDevice;
  if (!commands) {
    // The game in a window lives on the real clock (a minimised window loses no wall time).
    realDevice = std::make_unique<vel::DesktopDevice>();
  }

  // Headless, no frame is drawn: textures are painted when something asks for them (a
  // screenshot), not ahead of a draw that never comes.
  if (headless) vel::Resources::SetPrefetching(false);
  vel::Engine::Options options;
  options.assetsDir = assets;
  vel::Engine engine(
      options, std::move(prefs),
      realDevice ? std::move(realDevice) : std::unique_ptr<vel::Device>(std::move(device)));
  // Screenshots to share are written here (the data folder of the save).
  engine.GetDevice().SetPersistentDataPath(dataDir);
  // The player's text size, before the first view is laid out.
  vel::AccessibilitySettings::Apply();
  if (start) {
    std::string first = FirstScene(engine.AssetsDir());
    if (!first.empty()) engine.Scenes().LoadSceneNow(first);
  }

  if (!headless) {
    // The window: the game loop, or (offscreen) commands with every frame drawn.
    window.screenshotDir = dataDir + "/screenshots";
    vel::DesktopApp app(engine, window);
    std::string error;
    if (!app.Open(error)) {
      std::cerr << error << "\n";
      return 1;
    }
    int code = 0;
    bool quitSent = false;
    if (commands) {
      vel::HeadlessRunner runner(engine);
      vel::AddInputCommands(runner, engine);
      app.AddCommands(runner);
      std::ifstream in;
      if (!script.empty()) {
        in.open(script);
        if (!in) {
          std::cerr << "velunara: cannot read script '" << script << "'\n";
          return 2;
        }
      }
      code = runner.Run(script.empty() ? std::cin : in, std::cout) == 0 ? 0 : 1;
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
