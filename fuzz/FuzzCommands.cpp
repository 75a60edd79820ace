// Fuzz target: the headless command set as `velunara --headless` has it: the runner's own
// commands, the input commands (tap, click, ...) and every command the game's areas add, on the
// game's scenes and a wall clock that `clock` and `timezone` set. Each input is a script run
// against a fresh engine with an in-memory store: every command gets one JSON reply, nothing
// aborts. Commands that would run many frames, and those that write files, are left out here so
// one input stays fast and the fuzzer writes nothing on the machine.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputCommands.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

// A line the runner would accept but that takes long or writes a file: refusals still pass.
bool LeftOut(const std::string& line) {
  std::istringstream words(line);
  std::string cmd, arg, third;
  words >> cmd >> arg >> third;
  double amount = std::strtod(arg.c_str(), nullptr);
  if ((cmd == "advance" || cmd == "frames") && amount > 2.0 && amount <= 86400.0 * 60) return true;
  if (cmd == "sound" && (arg == "save" || (arg == "capture" && third != "start"))) return true;
  return cmd == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vel::LogCapture quiet;
  static vel::HeadlessDevice* device = nullptr;
  static vel::Engine& engine =
      [] {
        auto made = std::make_unique<vel::HeadlessDevice>(nullptr);
        device = made.get();
        return std::ref(*new vel::Engine({VELUNARA_GAME_ASSETS}, nullptr, std::move(made)));
      }()
          .get();
  engine.Prefs().DeleteAll();
  device->SetUtcMillis(vel::FixedDevice{}.utcMillis);
  device->offsetMinutes = 0;
  device->language = "English";
  engine.GetClock().timeScale = 1.0f;
  vel::HeadlessRunner runner(engine);
  vel::AddInputCommands(runner, engine);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string script, line;
  int lines = 0;
  while (std::getline(in, line) && lines < 64) {
    if (LeftOut(line)) continue;
    script += line + "\n";
    ++lines;
  }
  std::istringstream commands(script);
  std::ostringstream replies;
  runner.Run(commands, replies);
  // One reply a command that ran, each a JSON object with "ok".
  std::istringstream out(replies.str());
  while (std::getline(out, line)) {
    vel::JsonResult r = vel::ParseJson(line);
    if (!r || !r.value->is_object() || !r.value->contains("ok")) std::abort();
  }
  return 0;
}
