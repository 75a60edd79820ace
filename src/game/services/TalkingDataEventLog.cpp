// JSON lines of the desktop analytics log (see TalkingDataEventLog.h).
#include "game/services/TalkingDataEventLog.h"

#include "platform/log.h"

namespace vel {

// Turns tracking, event and mission calls into JSON objects that all pass through Write, which
// sends each to the file stream and then to the bounded deque that Last reads. With an empty path
// no file is open: the first write fails, the stream stays in its failed state and later lines go
// to memory only.
TalkingDataEventLog::TalkingDataEventLog(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::app);
  if (!file_)
    Log("DataLog: cannot open the event log '" + path +
        "' for appending; events are kept in memory only");
}

void TalkingDataEventLog::StartTracking(const std::string& /*appId*/, const std::string& channel) {
  Write(Json{{"tracking", "start"}, {"channel", channel}});
}

void TalkingDataEventLog::StopTracking() { Write(Json{{"tracking", "stop"}}); }

void TalkingDataEventLog::OnEvent(const std::string& name, const EventParams& params) {
  Json p = Json::object();
  for (const auto& [key, value] : params) {
    // Integers stay JSON numbers and text stays strings; a key given twice keeps its last value.
    if (const int* i = std::get_if<int>(&value))
      p[key] = *i;
    else
      p[key] = std::get<std::string>(value);
  }
  Write(Json{{"event", name}, {"params", std::move(p)}});
}

void TalkingDataEventLog::OnMissionCompleted(const std::string& missionId) {
  Write(Json{{"mission", missionId}});
}

void TalkingDataEventLog::Write(Json line) {
  // Flushed per line, so lines already written survive a later crash of the game.
  if (file_) file_ << line.dump() << '\n' << std::flush;
  recent_.push_back(std::move(line));
  // The 101st line pushes out the oldest.
  if (recent_.size() > kKept) recent_.pop_front();
}

std::vector<Json> TalkingDataEventLog::Last(size_t count) const {
  // Clamped so the range cannot start before the deque: asking for 10 of 3 lines returns 3.
  size_t n = std::min(count, recent_.size());
  return {recent_.end() - static_cast<std::ptrdiff_t>(n), recent_.end()};
}

}  // namespace vel
