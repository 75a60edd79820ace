// Reading and saving the player's satellites, seeded from the shipped table.
#include "game/economy/SatelliteData.h"

#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel {

// Keeps the satellites of all galaxies as one JSON text in the preference store, with the shipped
// table as its source of defaults. Reads go through ReadStored, which fills an empty store from
// the table and falls back to the table when the stored text can't be parsed. SaveSateData reads
// the whole record, swaps one galaxy's list and writes everything back, and ClearSateData uses it
// to restore a shipped list.
std::string SatelliteData::ReadFile() {
  std::shared_ptr<TextAsset> text = Resources::LoadText(jsonFilePath);
  if (!text) {
    Log(std::string("SatelliteData: the satellite table ") + jsonFilePath +
        " is missing; every galaxy has no satellites until it is restored");
    return {};
  }
  return text->text;
}

std::optional<AllSateData> SatelliteData::ParseTable(const std::string& text, std::string* error) {
  return ParseRecord<AllSateData>(text, error);
}

AllSateData SatelliteData::ReadStored() {
  PrefStore& prefs = Prefs();
  std::string text = prefs.GetString(PREF_SATELLITE_DATA);
  if (text.empty()) {
    text = ReadFile();
    if (!text.empty()) prefs.SetString(PREF_SATELLITE_DATA, text);
  }
  LogDebug("SateStr: " + text);
  if (text.empty()) return {};
  // The record is a function of the stored text, so the text read last is not parsed again (the
  // boost offer and the buffs ask for the satellites owned over and over).
  struct LastRead {
    std::string text;
    AllSateData record;
  };
  static LastRead last;
  if (!last.text.empty() && last.text == text) return last.record;
  // Unreadable text is kept aside by the read; then the game starts again from the table.
  bool clean = false;
  if (std::optional<AllSateData> stored =
          GameData::ReadRecordAt<AllSateData>(PREF_SATELLITE_DATA, {}, &clean)) {
    // Only text that read as it stands: a corrected one is reported each time it is read.
    last = clean ? LastRead{text, *stored} : LastRead{};
    return *stored;
  }
  Log("SatelliteData: the shipped satellite table is used instead");
  std::string table = ReadFile();
  prefs.SetString(PREF_SATELLITE_DATA, table);
  return ParseTable(table, nullptr).value_or(AllSateData{});
}

std::vector<SateData> SatelliteData::GetSateData(int galaxyIndex) {
  AllSateData all = ReadStored();
  // Returns a copy, as the list belongs to the local record; a caller's changes reach the store
  // only through SaveSateData.
  if (const std::vector<SateData>* list = all.SateList(galaxyIndex)) return *list;
  return {};
}

std::vector<SateData> SatelliteData::GetAllUnlockSates(int galaxyIndex) {
  std::vector<SateData> unlocked;
  for (const SateData& s : GetSateData(galaxyIndex))
    if (s.unlock) unlocked.push_back(s);
  return unlocked;
}

void SatelliteData::SaveSateData(int galaxyIndex, const std::vector<SateData>& list) {
  // The full record is read first because one preference key holds all galaxies; writing a single
  // list alone would lose the others.
  AllSateData all = ReadStored();
  std::vector<SateData>* slot = all.SateList(galaxyIndex);
  if (!slot) {
    Log("SatelliteData: no satellites are kept for galaxy " + std::to_string(galaxyIndex) +
        " (1..6); nothing saved");
    return;
  }
  *slot = list;
  Prefs().SetString(PREF_SATELLITE_DATA, ToCompactJson(Json(all)));
}

void SatelliteData::ClearSateData(int galaxyIndex) {
  std::string error;
  std::optional<AllSateData> table = ParseTable(ReadFile(), &error);
  // This points into `table`, which therefore has to stay alive until the save below.
  const std::vector<SateData>* shipped = table ? table->SateList(galaxyIndex) : nullptr;
  if (!shipped) {
    // A table that parsed but lacks the galaxy gives "no such galaxy"; otherwise the parser's own
    // message is logged.
    Log("SatelliteData: cannot reset the satellites of galaxy " + std::to_string(galaxyIndex) +
        " from the shipped table (" + (table ? "no such galaxy" : error) +
        "); the saved ones are kept");
    return;
  }
  SaveSateData(galaxyIndex, *shipped);
}

int SatelliteData::OwnedCount(int galaxyIndex) {
  int owned = 0;
  for (const SateData& s : GetSateData(galaxyIndex))
    if (s.isGet) ++owned;
  return owned;
}

bool SatelliteData::IsAvailableAt(const SateData& sate, int lastPlanetIndex) {
  return sate.unlock || sate.planetIndex < lastPlanetIndex || lastPlanetIndex > 7;
}

bool SatelliteData::IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace vel
