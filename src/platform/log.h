// The engine's log: plain lines, as the game writes them, each at a level. Warnings, errors and
// notes go to standard error always; debug lines (the game's own chatter: whole records, every
// ad check) only when the run is verbose (--verbose). Every line, whatever its level, reaches
// any capture that is listening (tests read the lines they expect).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line to the log at `level`; Log(line) is a note, always shown.
void Log(LogLevel level, std::string_view line);
inline void Log(std::string_view line) { Log(LogLevel::Info, line); }
// A diagnostic line shown only in verbose runs.
inline void LogDebug(std::string_view line) { Log(LogLevel::Debug, line); }

// Whether debug lines reach standard error (off unless the run asks for it).
void SetLogVerbose(bool verbose);
bool LogVerbose();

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
  friend void Log(LogLevel level, std::string_view line);
  std::vector<std::string> lines_;
  bool quiet_;
};

}  // namespace vel
