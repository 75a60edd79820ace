// The run's queue of save notices (contract in SaveNotices.h).
#include "game/progress/SaveNotices.h"

#include <algorithm>

#include "platform/prefs.h"

namespace vel {

namespace {
// Collects save problems as notices and hands each one out once. Add searches the whole history,
// shown entries included, and drops a repeat; TakePending returns the tail that starts at the
// shown count and moves the count to the end. One static queue holds this state until Reset.
struct Queue {
  std::vector<SaveNotices::Notice> seen;  // queued or shown in this run
  size_t shown = 0;                       // seen[0..shown) were handed out
};
Queue& TheQueue() {
  static Queue q;
  return q;
}
}  // namespace

void SaveNotices::Add(Kind kind, const std::string& where) {
  Queue& q = TheQueue();
  Notice n{kind, where};
  if (std::find(q.seen.begin(), q.seen.end(), n) == q.seen.end()) q.seen.push_back(n);
}

std::vector<SaveNotices::Notice> SaveNotices::TakePending() {
  Queue& q = TheQueue();
  // With five notices seen and three shown, this copies the last two.
  std::vector<Notice> pending(q.seen.begin() + static_cast<std::ptrdiff_t>(q.shown), q.seen.end());
  q.shown = q.seen.size();
  return pending;
}

void SaveNotices::CheckStore() {
  PrefStoreStatus s = Prefs().Status();
  if (!s.movedAsidePath.empty()) Add(Kind::kFileKept, s.movedAsidePath);
  // The notice carries the file path, not the error text, so failures with different messages
  // still count as one notice.
  if (!s.writeError.empty()) Add(Kind::kCannotSave, s.filePath);
}

void SaveNotices::Reset() { TheQueue() = Queue{}; }

const char* SaveNotices::Term(Kind kind) {
  switch (kind) {
    case Kind::kRecordKept:
      return "SaveNoticeRecordKept";
    case Kind::kFileKept:
      return "SaveNoticeFileKept";
    case Kind::kCannotSave:
      return "SaveNoticeCannotSave";
  }
  return "SaveNoticeRecordKept";
}

}  // namespace vel
