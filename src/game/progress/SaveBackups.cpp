// The player's backups (contract in SaveBackups.h).
#include "game/progress/SaveBackups.h"

#include <ctime>

#include "game/progress/AllPlanetData.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveNotices.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

namespace {
// The progress record of a saved state when it reads and needs no repair.
std::optional<AllPlanetData> GoodRecord(const std::string& text, std::string& why) {
  // The size is tested before the parse, so a text over the limit is refused without building a
  // record from it.
  if (text.size() > GameData::kMaxRecordBytes) {
    why = "its progress record is larger than any record";
    return std::nullopt;
  }
  std::string error;
  RecordReadReport report;
  std::optional<AllPlanetData> r = ParseRecord<AllPlanetData>(text, &error, &report);
  // A text can parse and still fail here: one with none of the record's fields, or with a single
  // reported problem, counts as unreadable. Accepting it would let a partly filled record pass as
  // a whole one.
  if (!r || report.fieldsFound == 0 || !report.problems.empty()) {
    why = "its progress record cannot be read" + (error.empty() ? "" : " (" + error + ")");
    return std::nullopt;
  }
  std::vector<std::string> changes;
  // The repair runs on the local copy only to learn whether it would change something. One listed
  // change is enough to refuse the record, and the first one goes into the reason; the stored text
  // stays as it was.
  GameData::RepairRecord(*r, changes);
  if (!changes.empty()) {
    why = "its progress record breaks the record's rules (" + changes.front() + ")";
    return std::nullopt;
  }
  return r;
}
}  // namespace

std::string SaveBackups::DateText(std::int64_t utcMillis) {
  // Whole seconds are enough for a text that ends at minutes; the division drops the rest, so 1999
  // ms becomes 1 s.
  std::time_t t = static_cast<std::time_t>(utcMillis / 1000);
  std::tm tm{};
  // Broken down as UTC, so one backup has the same date text in every time zone. The result is 20
  // characters for a four-digit year and fits the buffer with its terminator.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &tm);
  return buf;
}

std::string SaveBackups::Check(const PrefStore& values) {
  std::string text = values.GetString(GameData::ALL_GAME_DATA);
  if (text.empty()) return "";  // a state from before the first record, or after a reset
  std::string why;
  // GoodRecord fills `why` on each path that returns nothing, so an empty result can only mean a
  // pass.
  return GoodRecord(text, why) ? "" : why;
}

std::vector<SaveBackups::Entry> SaveBackups::List() {
  std::vector<Entry> list;
  PrefStore& p = Prefs();
  std::vector<PrefBackup> backups = p.Backups();
  for (size_t i = 0; i < backups.size(); ++i) {
    Entry e;
    e.index = i;
    e.utcMillis = backups[i].utcMillis;
    e.name = backups[i].name;
    std::unique_ptr<PrefStore> values = p.OpenBackup(i);
    if (!values) {
      // A backup that cannot be opened still gets an entry, with galaxy and level left at 0.
      // Skipping it would shift the numbers after it, and Restore takes these same positions.
      e.problem = "it cannot be read";
    } else {
      e.problem = Check(*values);
      e.galaxy = values->GetInt(GameData::CURRENT_GALAXY_INDEX, 1);
      std::string why;
      // The level is taken only from a record that passes; otherwise it stays 0. The reason is
      // dropped here because Check has already put it in `problem`.
      if (auto r = GoodRecord(values->GetString(GameData::ALL_GAME_DATA), why)) e.level = r->level;
    }
    list.push_back(e);
  }
  return list;
}

bool SaveBackups::Restore(size_t index, std::string& why) {
  PrefStore& p = Prefs();
  std::vector<PrefBackup> backups = p.Backups();
  // Positions count from 0 but the message counts from 1: index 3 with three backups gives "there
  // is no backup 4 (there are 3)".
  if (index >= backups.size()) {
    why = "there is no backup " + std::to_string(index + 1) + " (there are " +
          std::to_string(backups.size()) + ")";
    return false;
  }
  std::unique_ptr<PrefStore> values = p.OpenBackup(index);
  // This assignment also clears what the caller had in `why`, so the test below sees only this
  // backup's verdict.
  why = values ? Check(*values) : "it cannot be read";
  if (!why.empty()) return false;
  if (!p.RestoreBackup(index)) {
    why = "the store could not restore it (see the log)";
    return false;
  }
  // The date and name come from the list read before the restore. The replaced save has since
  // become the newest backup, so the same index in a fresh list could name another one.
  Log("SaveBackups: the save is restored from the backup of " + DateText(backups[index].utcMillis) +
      " (" + backups[index].name + "); the save it replaced is kept as the newest backup");
  return true;
}

std::optional<std::string> SaveBackups::RestoreRecordText(
    const char* key, const std::function<bool(const std::string&)>& passes) {
  PrefStore& p = Prefs();
  std::vector<PrefBackup> backups = p.Backups();
  for (size_t i = 0; i < backups.size(); ++i) {
    std::unique_ptr<PrefStore> values = p.OpenBackup(i);
    std::string text = values ? values->GetString(key) : "";
    // The cheap tests come first, so `passes` sees only texts that are not empty and within the
    // limit. A backup that cannot be opened counts as an empty text, and the search moves on to an
    // older one.
    if (text.empty() || text.size() > GameData::kMaxRecordBytes || !passes(text)) continue;
    // Only this key is written; unlike Restore, the rest of the current save stays as it is.
    p.SetString(key, text);
    std::string when = DateText(backups[i].utcMillis);
    Log(std::string("GameData: the record under ") + key + " is restored from the backup of " +
        when + " (" + backups[i].name + ")");
    SaveNotices::Add(SaveNotices::Kind::kRestored, when);
    return text;
  }
  // Having no backups at all is not logged, only having some of which none was accepted.
  if (!backups.empty())
    Log(std::string("GameData: none of the ") + std::to_string(backups.size()) +
        " backups holds a readable record under " + key);
  return std::nullopt;
}

std::string SaveBackups::Line(const Entry& e) {
  std::string line = std::to_string(e.index + 1) + "  " + DateText(e.utcMillis);
  if (e.problem.empty())
    line += "  galaxy " + std::to_string(e.galaxy) + "  level " + std::to_string(e.level);
  else
    line += "  cannot be restored: " + e.problem;
  return line + "  " + e.name;
}

}  // namespace vel
