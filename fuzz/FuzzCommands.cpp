// Fuzz target: the headless command parser. Each input is a script of commands run against the
// test scenes with an in-memory store: every command gets one JSON reply, nothing aborts.
// Commands that would run many frames are capped here so one input stays fast.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "platform/device.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vel::LogCapture quiet;
  vel::Engine engine({VELUNARA_FUZZ_ASSETS}, nullptr, std::make_unique<vel::FixedDevice>());
  vel::HeadlessRunner runner(engine);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string script, line;
  int lines = 0;
  while (std::getline(in, line) && lines < 64) {
    std::istringstream words(line);
    std::string cmd, arg;
    words >> cmd >> arg;
    double amount = std::strtod(arg.c_str(), nullptr);
    // A run the runner would accept but that takes long: refusals are still fuzzed.
    if ((cmd == "advance" || cmd == "frames") && amount > 2.0 && amount <= 86400.0 * 60) continue;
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
