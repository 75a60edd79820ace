// The queue of save notices (contract in SaveNotices.h).
#include "game/progress/SaveNotices.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

namespace {
// The two lists live in memory for one run; notices that must outlast it are in the preference
// store instead. `seen` keeps growing as notices are shown, while `pending` is emptied by
// TakePending.
struct Queue {
  std::vector<SaveNotices::Notice> seen;     // queued or shown in this run
  std::vector<SaveNotices::Notice> pending;  // of this run, not stored (cannot-save notices)
};
Queue& TheQueue() {
  static Queue q;
  return q;
}

// Reads the stored queue without removing it. A text that is not a JSON array gives an empty list,
// while one malformed entry is skipped and the others are kept.
std::vector<SaveNotices::Notice> Stored() {
  std::vector<SaveNotices::Notice> list;
  PrefStore& p = Prefs();
  if (!p.HasKey(SaveNotices::SAVE_NOTICES_PENDING)) return list;
  JsonResult r = ParseJson(p.GetString(SaveNotices::SAVE_NOTICES_PENDING));
  if (!r || !r.value->is_array()) {
    Log("SaveNotices: the stored queue of notices cannot be read; it is dropped");
    return list;
  }
  for (const Json& n : *r.value) {
    if (!n.is_object() || !n.contains("kind") || !n["kind"].is_number_integer() ||
        !n.contains("where") || !n["where"].is_string())
      continue;
    int kind = n["kind"].get<int>();
    // Kinds are stored as their enum numbers, 0 to 4, so 5 is skipped. The bound relies on
    // kRestored being last, and reordering the enum would change what stored notices mean.
    if (kind < 0 || kind > static_cast<int>(SaveNotices::Kind::kRestored)) continue;
    list.push_back({static_cast<SaveNotices::Kind>(kind), n["where"].get<std::string>()});
  }
  return list;
}

void Store(const std::vector<SaveNotices::Notice>& list) {
  // An empty queue removes the key instead of storing "[]", because HasPending looks only at
  // whether the key exists.
  if (list.empty()) {
    Prefs().DeleteKey(SaveNotices::SAVE_NOTICES_PENDING);
    return;
  }
  Json a = Json::array();
  for (const SaveNotices::Notice& n : list)
    a.push_back(Json{{"kind", static_cast<int>(n.kind)}, {"where", n.where}});
  Prefs().SetString(SaveNotices::SAVE_NOTICES_PENDING, ToCompactJson(a));
}
}  // namespace

void SaveNotices::Add(Kind kind, const std::string& where) {
  Queue& q = TheQueue();
  Notice n{kind, where};
  // `seen` still holds notices already shown, so CheckStore can run again in the same run without
  // repeating them.
  if (std::find(q.seen.begin(), q.seen.end(), n) != q.seen.end()) return;
  q.seen.push_back(n);
  if (kind == Kind::kCannotSave) {
    q.pending.push_back(n);  // about this run only
    return;
  }
  std::vector<Notice> list = Stored();
  // A notice left by an earlier run is in the store but not in `seen`, so the stored list needs
  // its own duplicate test.
  if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
  Store(list);
}

std::vector<SaveNotices::Notice> SaveNotices::TakePending() {
  Queue& q = TheQueue();
  std::vector<Notice> list = Stored();
  // Notices from earlier runs are marked as seen too; otherwise a later Add of the same one would
  // show it twice in this run.
  for (const Notice& n : list)
    if (std::find(q.seen.begin(), q.seen.end(), n) == q.seen.end()) q.seen.push_back(n);
  list.insert(list.end(), q.pending.begin(), q.pending.end());
  q.pending.clear();
  // The test is on the key, not on the list: an unreadable queue gives no notices, yet its key
  // must go or HasPending would stay true.
  if (Prefs().HasKey(SAVE_NOTICES_PENDING)) Prefs().DeleteKey(SAVE_NOTICES_PENDING);
  return list;
}

bool SaveNotices::HasPending() {
  return !TheQueue().pending.empty() || Prefs().HasKey(SAVE_NOTICES_PENDING);
}

void SaveNotices::CheckStore() {
  PrefStoreStatus s = Prefs().Status();
  if (!s.movedAsidePath.empty()) Add(Kind::kFileKept, s.movedAsidePath);
  if (!s.keptJournalPath.empty()) Add(Kind::kJournalKept, s.keptJournalPath);
  for (const std::string& row : s.keptRows) Add(Kind::kRecordKept, row);
  // The notice carries the file path, not the error text, so a changing error still counts as the
  // same notice.
  if (!s.writeError.empty()) Add(Kind::kCannotSave, s.filePath);
}

// This also drops cannot-save notices not yet shown, since they exist only in memory.
void SaveNotices::Reset() { TheQueue() = Queue{}; }

const char* SaveNotices::Term(Kind kind) {
  switch (kind) {
    case Kind::kRecordKept:
      return "SaveNoticeRecordKept";
    case Kind::kFileKept:
      return "SaveNoticeFileKept";
    case Kind::kCannotSave:
      return "SaveNoticeCannotSave";
    case Kind::kJournalKept:
      return "SaveNoticeJournalKept";
    case Kind::kRestored:
      return "SaveNoticeRestored";
  }
  return "SaveNoticeRecordKept";
}

}  // namespace vel
