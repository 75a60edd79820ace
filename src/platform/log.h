// The engine's log: plain lines without levels, as the game writes them. Every line goes to
// standard error and to any capture that is listening (tests read the lines they expect).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// Writes one line to the log.
void Log(std::string_view line);

// While alive, collects every logged line (nested captures all see each line). Optionally keeps
// the lines off standard error so expected diagnostics do not clutter test output.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines_;
  bool quiet_;
};

}  // namespace vel
