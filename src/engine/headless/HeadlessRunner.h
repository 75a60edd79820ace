// The headless runner: the real scenes with no window and a virtual clock, driven by one command
// per line (a script file or standard input), answering each with one JSON line. Tests, bots and
// benchmarks use it; so does reproducing a player's report. The commands are listed in the
// README and in Execute().
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/json.h"

namespace vel {

// Wall clock that moves with the virtual clock: set it once (within WallClockInRange), and
// frames advance it.
class HeadlessDevice : public FixedDevice {
 public:
  explicit HeadlessDevice(const Clock* clock) : clock_(clock) {}
  // Held at the last millisecond of year 9999, so frames never carry it past 64 bits.
  std::int64_t UtcNowMillis() const override {
    std::int64_t since = clock_ ? (clock_->realTime - baseTicks) / 1000 : 0;
    return since > kMaxWallClockMillis - utcMillis ? kMaxWallClockMillis : utcMillis + since;
  }
  void SetUtcMillis(std::int64_t ms) {
    utcMillis = ms;
    baseTicks = clock_ ? clock_->realTime : 0;
  }
  void SetClock(const Clock* c) { clock_ = c; }
  Ticks baseTicks = 0;

 private:
  const Clock* clock_;
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine);

  // Runs one command line; returns its JSON result.
  Json Execute(const std::string& line);
  // Runs every line of `in`, writing one result line each to `out`. Stops at "quit" or the end.
  // Returns the number of commands that failed.
  int Run(std::istream& in, std::ostream& out);
  // Engine parts add commands (tap, click, screenshot) here: name -> handler(args) -> result.
  using Command = std::function<Json(const std::vector<std::string>& args)>;
  void AddCommand(const std::string& name, Command c) { extra_.emplace_back(name, std::move(c)); }

  bool QuitRequested() const { return quit_; }

  // A node subtree as JSON: names, active flags, tags, layers and components with their fields.
  static Json DumpNode(const Node& node, int depth = 64);

 private:
  Engine& engine_;
  HeadlessDevice* device_;
  std::vector<std::pair<std::string, Command>> extra_;
  bool quit_ = false;
};

}  // namespace vel
