// The velunara executable: wires the engine to the game and starts the first scene.
//   velunara                      the game (headless until the window front end lands)
//   velunara --headless [SCRIPT]  commands from SCRIPT or standard input, one JSON line each
// Options: --data-dir DIR (where saves live; also $VELUNARA_DATA_DIR), --memory-prefs (keep
// nothing), --assets DIR (also $VELUNARA_ASSETS), --no-start (do not load the first scene).
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MemoryPrefStore.h"
#include "engine/core/SqlitePrefStore.h"
#include "engine/headless/HeadlessRunner.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

int Usage() {
  std::cerr << "usage: velunara [--headless [SCRIPT]] [--data-dir DIR] [--memory-prefs] [--assets "
               "DIR] [--no-start]\n";
  return 2;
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
  bool headless = false, memoryPrefs = false, start = true;
  std::string script, dataDir = vel::SqlitePrefStore::DefaultDataDir(), assets;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') script = argv[++i];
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

  vel::Engine::Options options;
  options.assetsDir = assets;
  vel::Engine engine(options, std::move(prefs), std::move(device));
  if (start) {
    std::string first = FirstScene(engine.AssetsDir());
    if (!first.empty()) engine.Scenes().LoadSceneNow(first);
  }

  vel::HeadlessRunner runner(engine);
  if (!headless && isatty(STDIN_FILENO))
    std::cerr << "Velunara runs headless until its window lands: type commands (see README), "
                 "'quit' to end.\n";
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
