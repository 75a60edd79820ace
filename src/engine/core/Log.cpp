// The log: lines to standard error and to the captures that listen.
#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vel {

namespace {
// Guards the list of captures and the lines that Log appends to them, since threads may log at
// once.
std::mutex gLogMutex;
std::vector<LogCapture*> gCaptures;
std::atomic<bool> gVerbose{false};
}  // namespace

void SetLogVerbose(bool verbose) { gVerbose = verbose; }
bool LogVerbose() { return gVerbose; }

// Captures receive Debug lines even when verbose is off; only standard error is filtered. One
// quiet capture silences standard error for every line while it exists.
void Log(LogLevel level, std::string_view line) {
  std::lock_guard lock(gLogMutex);
  bool quiet = level == LogLevel::Debug && !gVerbose;
  for (LogCapture* c : gCaptures) {
    c->lines_.emplace_back(line);
    quiet = quiet || c->quiet_;
  }
  if (!quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  std::lock_guard lock(gLogMutex);
  // The list holds the bare address, which the destructor takes out again.
  gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(gLogMutex);
  std::erase(gCaptures, this);
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace vel
