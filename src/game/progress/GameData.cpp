// Progress preferences, the stored records and the planet tables and formulas.
#include "game/progress/GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "game/progress/Constants.h"
#include "game/progress/SaveBackups.h"
#include "game/progress/SaveNotices.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

namespace {

using Table = std::span<const int>;

// Piece tables by galaxy (1..5) and planet index; galaxies 2 to 4 have 8 planets.
const std::vector<Table>& GalaxyTables(int galaxyIndex) {
  using G = GameData;
  // The spans view the constexpr arrays in GameData.h, so nothing is copied. A row's position is
  // the planet index, and row lengths have to agree with PlanetCountIn, which RepairRecord uses to
  // cut lists.
  static const std::vector<Table> kGalaxies[5] = {
      {G::Sun_Pieces, G::Mercury_Pieces, G::Venus_Pieces, G::Earth_Pieces, G::Mars_Pieces,
       G::Jupiter_Pieces, G::Saturn_Pieces, G::Uranus_Pieces, G::Neptune_Pieces},
      {G::_Planet2_1_Pieces, G::_Planet2_2_Pieces, G::_Planet2_3_Pieces, G::_Planet2_4_Pieces,
       G::_Planet2_5_Pieces, G::_Planet2_6_Pieces, G::_Planet2_7_Pieces, G::_Planet2_8_Pieces},
      {G::_Planet3_1_Pieces, G::_Planet3_2_Pieces, G::_Planet3_3_Pieces, G::_Planet3_4_Pieces,
       G::_Planet3_5_Pieces, G::_Planet3_6_Pieces, G::_Planet3_7_Pieces, G::_Planet3_8_Pieces},
      {G::_Planet4_1_Pieces, G::_Planet4_2_Pieces, G::_Planet4_3_Pieces, G::_Planet4_4_Pieces,
       G::_Planet4_5_Pieces, G::_Planet4_6_Pieces, G::_Planet4_7_Pieces, G::_Planet4_8_Pieces},
      {G::Sun_Pieces_2, G::Mercury_Pieces_2, G::Venus_Pieces_2, G::Earth_Pieces_2, G::Mars_Pieces_2,
       G::Jupiter_Pieces_2, G::Saturn_Pieces_2, G::Uranus_Pieces_2, G::Neptune_Pieces_2}};
  static const std::vector<Table> kNone;
  // Galaxy 6 ends here too. The empty table list makes GetPlanetPiecesIn fall back to
  // Single_Layer_Pieces for whatever planet is asked.
  if (galaxyIndex < 1 || galaxyIndex > 5) return kNone;
  return kGalaxies[galaxyIndex - 1];
}

// The money level the formatter's table can show (0..6).
constexpr int kMaxMoneyLevel = static_cast<int>(Constants::MoneyLevelKey.size()) - 4;

// A money level outside the formatter's table would scale production by 1000 per step below 0.
void CheckMoneyLevel() {
  int level = Prefs().GetInt(GameData::MONEY_NUM_LEVEL, 0);
  // A missing key reads as 0, which is in range, so nothing is written for a new player. A stored
  // 9 becomes 6 and a stored -2 becomes 0.
  if (level >= 0 && level <= kMaxMoneyLevel) return;
  int fixed = std::clamp(level, 0, kMaxMoneyLevel);
  Log("GameData: the saved money level " + std::to_string(level) + " is outside 0.." +
      std::to_string(kMaxMoneyLevel) + "; it is set to " + std::to_string(fixed));
  Prefs().SetInt(GameData::MONEY_NUM_LEVEL, fixed);
}

// The galaxy the player last had bodies in (1..5), for a stored index that names none.
int OpenGalaxyIn(const std::optional<AllPlanetData>& record) {
  if (!record) return 1;
  // Searches downward, so the highest galaxy with a planet wins: with planets in galaxies 1 and 3
  // the answer is 3. PlanetList is null only outside 1..6, so the dereference holds for these
  // indexes.
  for (int g = 5; g >= 1; --g)
    if (!record->PlanetList(g)->empty()) return g;
  return 1;
}

}  // namespace

// The reset level stops at INT_MAX - 1 so that AddGalaxyResetLevel can still add 1 without
// overflow. CURRENT_GALAXY_INDEX is left out because its repair needs the record, which
// CheckRanges must not read.
const std::vector<GameData::IntRange>& GameData::IntRanges() {
  // A day of boost is 240 bought extensions; past it a value is damage, not play.
  static const std::vector<IntRange> kRanges = {
      {GALAXY_RESET_LEVEL, 1, INT_MAX - 1, 1},
      {BUFF_BOOST_LEFT_TIME, -1, kMaxBuffSeconds, 0},
      {BUFF_AUTO_LEFT_TIME, -1, kMaxBuffSeconds, 0},
      {PREFS_AUTO_TIME, 0, kMaxAutoTime, DEFAULT_AUTO_TIME},
      {Constants::PREF_TODAY_FREE_REWARD_COUNT, 0, kMaxFreeRewards, 0},
  };
  return kRanges;
}

// ReadStoredRecord calls this first, so nothing in here may read the record or call
// GetCurrentGalaxyIndex, which can read it; either could recurse without end.
void GameData::CheckRanges() {
  CheckMoneyLevel();
  PrefStore& p = Prefs();
  for (const IntRange& r : IntRanges()) {
    // An absent key stays absent, leaving its readers to use their own default.
    if (!p.HasKey(r.key)) continue;
    int v = p.GetInt(r.key, r.fallback);
    if (v >= r.min && v <= r.max) continue;
    // Takes the nearest limit, not the fallback: an auto time of 400 becomes 250, not 90.
    int fixed = std::clamp(v, r.min, r.max);
    Log(std::string("GameData: the saved ") + r.key + " " + std::to_string(v) + " is outside " +
        std::to_string(r.min) + ".." + std::to_string(r.max) + "; it is set to " +
        std::to_string(fixed));
    p.SetInt(r.key, fixed);
  }
}

namespace {

// The stored progress record, or none when there is no record (unreadable text is kept aside
// and counts as none); a record outside its invariants is repaired (the original kept aside).
std::optional<AllPlanetData> ReadStoredRecord() {
  GameData::CheckRanges();
  return GameData::ReadRecordAt<AllPlanetData>(GameData::ALL_GAME_DATA, GameData::RepairRecord);
}

}  // namespace

// ---- preferences ----

int GameData::GetMoneyNumLevel() { return Prefs().GetInt(MONEY_NUM_LEVEL, 0); }
void GameData::SetMoneyNumLevel(int numLevel) { Prefs().SetInt(MONEY_NUM_LEVEL, numLevel); }
// This getter can write. A bad stored index leads to a read of the record, with the range checks
// and repairs that go with it, and then to a store of the index found.
int GameData::GetCurrentGalaxyIndex() {
  int index = Prefs().GetInt(CURRENT_GALAXY_INDEX, 1);
  if (index >= 1 && index <= kGalaxyCount) return index;
  // Clamping would land on galaxy 6, which has no bodies to upgrade: the galaxy played last.
  int fixed = OpenGalaxyIn(ReadStoredRecord());
  Log("GameData: the saved galaxy index " + std::to_string(index) +
      " is outside 1..6; it is set to galaxy " + std::to_string(fixed) +
      ", the last one with bodies in the record");
  // Stored at once, so the next call returns at the range test above instead of parsing the record
  // again.
  SetCurrentGalaxyIndex(fixed);
  return fixed;
}
void GameData::SetCurrentGalaxyIndex(int index) { Prefs().SetInt(CURRENT_GALAXY_INDEX, index); }
int GameData::GetGalaxyResetLevel() { return Prefs().GetInt(GALAXY_RESET_LEVEL, 1); }
void GameData::AddGalaxyResetLevel() {
  Prefs().SetInt(GALAXY_RESET_LEVEL, GetGalaxyResetLevel() + 1);
}

// Galaxy 3 gives "3_GALAXY_LAST_PLANET_LOCKED". Despite the name, a stored 1 means unlocked, and a
// missing key counts as locked.
std::string GameData::GalaxyLastPlanetKey(int galaxyIndex) {
  std::string key = GALAXY_LAST_PLANET_LOCKED;
  return key.replace(key.find("{0}"), 3, std::to_string(galaxyIndex));
}

bool GameData::IsGalaxyLastPlanetUnlocked(int galaxyIndex) {
  return Prefs().GetInt(GalaxyLastPlanetKey(galaxyIndex), 0) == 1;
}

void GameData::UnlockedGalaxyLastPlanet(int galaxyIndex) {
  Prefs().SetInt(GalaxyLastPlanetKey(galaxyIndex), 1);
}

void GameData::ClearUnlockedGalaxyData() {
  for (int g = 1; g <= kGalaxyCount; ++g) Prefs().SetInt(GalaxyLastPlanetKey(g), 0);
}

// ---- progress record ----

std::string GameData::ToJsonText(const AllPlanetData& record) {
  return ToCompactJson(Json(record));
}

AllPlanetData GameData::GetAllGameData() {
  // Taken before the read, since ReadStoredRecord may empty or replace the stored text. The debug
  // line below therefore shows what was stored on entry, which is empty when the record is created
  // here.
  std::string text = Prefs().GetString(ALL_GAME_DATA);
  std::optional<AllPlanetData> record = ReadStoredRecord();  // moves unreadable text aside
  if (!record) {
    // AddNewPlanet creates and saves a record holding the Sun of the current galaxy; reading it
    // back returns what was really stored.
    AddNewPlanet(0);
    record = ReadStoredRecord();
  }
  LogDebug("GetAllGameData: " + text);
  // If the second read yields nothing either, the caller gets a new record with empty lists that
  // has not been saved.
  return record ? *record : AllPlanetData::NewRecord(GetGalaxyResetLevel());
}

std::optional<AllPlanetData> GameData::ReadAllGameData() { return ReadStoredRecord(); }

// The text is stored unchecked; parsing and repair happen on the next read. An empty string stands
// for "no record", which is how the resets drop it.
bool GameData::SaveAllGameData(const std::string& data) {
  return Prefs().SetString(ALL_GAME_DATA, data);
}

bool GameData::SaveDataWhenLeave(const AllPlanetData& record) {
  return SaveAllGameData(ToJsonText(record));
}

// The planet goes to the end of the list, so `index` should equal the list's current size.
// Appending index 4 to a list of two would make the next read change it to 2 and keep a backup of
// the text.
void GameData::AddNewPlanet(int index) {
  LogDebug("AddNewPlanet " + std::to_string(index));
  std::optional<AllPlanetData> record = ReadStoredRecord();
  if (!record) {
    record = AllPlanetData::NewRecord(GetGalaxyResetLevel());
    SaveDataWhenLeave(*record);
  }
  PlanetData planet;
  planet.index = index;
  // An index without a name is logged, but the planet is still appended, with its Name left as
  // PlanetData sets it.
  if (index >= 0 && index < static_cast<int>(PLANETS_NAME.size()))
    planet.Name = PLANETS_NAME[static_cast<size_t>(index)];
  else
    Log("AddNewPlanet: planet index " + std::to_string(index) + " has no name (0..8)");
  planet.grade = 1;
  planet.isMaxGrade = false;
  if (std::vector<PlanetData>* list = record->PlanetList(GetCurrentGalaxyIndex()))
    list->push_back(planet);
  SaveDataWhenLeave(*record);
}

// Returns a copy because `list` points into the local `record`. Going through GetAllGameData means
// that a missing record is created by this call.
std::optional<std::vector<PlanetData>> GameData::CurrentPlanetList() {
  AllPlanetData record = GetAllGameData();
  if (const std::vector<PlanetData>* list = record.PlanetList(GetCurrentGalaxyIndex()))
    return *list;
  return std::nullopt;
}

// The reset level and galaxy index are set before the next read creates a record, which takes its
// galaxyLevel and the place of its first Sun from them. Diamonds, purchases and last-planet flags
// are not touched here.
void GameData::ResetAllData() {
  SaveAllGameData("");
  AddGalaxyResetLevel();
  SetMoneyNumLevel(0);
  SetCurrentGalaxyIndex(1);
  Log("GalaxyResetLevel: " + std::to_string(GetGalaxyResetLevel()));
}

void GameData::ClearData() {
  PrefStore& p = Prefs();
  SaveAllGameData("");
  p.SetInt(GALAXY_RESET_LEVEL, 1);
  // The current galaxy is kept, so the money level has to match it: in galaxy 3 it becomes 2, and
  // RescaleWalletForGalaxy then finds nothing to do for that galaxy.
  SetMoneyNumLevel(GetCurrentGalaxyIndex() - 1);
  Constants::SetDiamondCount(CLEAR_DATA_DIAMONDS);
  p.SetInt(Constants::PREF_IAP_REMOVED_ADS, 0);
  p.SetInt(Constants::PREF_IAP_SUBS_WEEK, 0);
  p.SetInt(Constants::PREF_IAP_SUBS_MONTH, 0);
  p.SetInt(BUFF_BOOST_LEFT_TIME, 0);
  p.SetInt(BUFF_AUTO_LEFT_TIME, 0);
  p.SetInt(PREFS_AUTO_TIME, DEFAULT_AUTO_TIME);
  ClearUnlockedGalaxyData();
}

bool GameData::RescaleWalletForGalaxy(AllPlanetData& record, int newGalaxyIndex) {
  // A wallet already in this galaxy's unit or a larger one is left alone, so going back to an
  // earlier galaxy changes nothing.
  if (GetMoneyNumLevel() >= newGalaxyIndex - 1) return false;
  // The level goes to the store at once, while the wallet changes only in the caller's copy. If
  // that copy is not saved, the old amount is read in the larger unit.
  SetMoneyNumLevel(newGalaxyIndex - 1);
  // Integer division drops the remainder: 2500 becomes 2, and 999 becomes 0.
  record.atomNum /= 1000;
  record.atomNumLevel += 1;
  return true;
}

// ---- damaged records ----

std::string GameData::StoredText(const char* key) { return Prefs().GetString(key); }

std::string GameData::KeepRecordText(const char* key, const std::string& text,
                                     const std::string& why) {
  PrefStore& p = Prefs();
  std::string backup = std::string(key) + BACKUP_SUFFIX;
  // Tries key_BACKUP, then key_BACKUP_2, key_BACKUP_3 and so on, stopping at a free key or one
  // with this very text. Keeping the same text twice thus takes one backup key.
  for (int n = 2; p.HasKey(backup) && p.GetString(backup) != text; ++n)
    backup = std::string(key) + BACKUP_SUFFIX + "_" + std::to_string(n);
  p.SetString(backup, text);
  Log(std::string("GameData: the saved text under ") + key + " " + why +
      "; it is kept unchanged under " + backup);
  SaveNotices::Add(SaveNotices::Kind::kRecordKept, backup);
  return backup;
}

// The backup is written before the key is emptied, so the text is in the store under one of the
// two keys throughout. Emptying the key stops the next read from handling the same text again.
void GameData::KeptUnreadable(const char* key, const std::string& text, const std::string& error) {
  KeepRecordText(key, text, "is not a readable record (" + error + ")");
  Prefs().SetString(key, "");
  Log(std::string("GameData: the game goes on as with no record under ") + key +
      " unless a backup holds a readable one");
}

bool GameData::RowWasKept(const char* key) {
  std::string prefix = std::string(key) + "_UNREADABLE";
  // Tests whether the row name starts with the prefix, so names with something after "_UNREADABLE"
  // match too.
  for (const std::string& row : Prefs().Status().keptRows)
    if (row.rfind(prefix, 0) == 0) return true;
  return false;
}

// Lets the templates in GameData.h reach SaveBackups without that header including it.
std::optional<std::string> GameData::RestoreRecordText(
    const char* key, const std::function<bool(const std::string&)>& passes) {
  return SaveBackups::RestoreRecordText(key, passes);
}

void GameData::KeptCorrected(const char* key, const std::string& text,
                             const std::vector<std::string>& changes,
                             const std::string& corrected) {
  std::string list;
  // Joins the changes with "; ", as in "level 0 -> 1; ex -5 -> 0".
  for (const std::string& c : changes) list += (list.empty() ? "" : "; ") + c;
  KeepRecordText(key, text, "had to be corrected (" + list + ")");
  Prefs().SetString(key, corrected);
  Log(std::string("GameData: the game goes on with the corrected record under ") + key);
}

// RepairRecord drops planets beyond this count, so a planet added to GalaxyTables must be counted
// here as well.
int GameData::PlanetCountIn(int galaxyIndex) {
  return galaxyIndex == 1 || galaxyIndex == 5 ? 9 : 8;
}

// Works on the parsed copy alone; ReadRecordAt stores the result when `changes` is not empty. A
// record already within bounds must add no line, or each read would rewrite it and a backup would
// not pass as unchanged. Name and isMaxGrade are not checked.
void GameData::RepairRecord(AllPlanetData& r, std::vector<std::string>& changes) {
  auto fix = [&changes](int& v, int lo, int hi, const std::string& name) {
    if (v >= lo && v <= hi) return;
    int fixed = std::clamp(v, lo, hi);
    changes.push_back(name + " " + std::to_string(v) + " -> " + std::to_string(fixed));
    v = fixed;
  };
  fix(r.level, 1, LevelMax, "level");
  fix(r.ex, 0, INT_MAX, "ex");
  fix(r.atomNum, 0, INT_MAX, "atomNum");
  fix(r.atomNumLevel, 0, INT_MAX, "atomNumLevel");
  fix(r.galaxyLevel, 0, INT_MAX, "galaxyLevel");
  for (int g = 1; g <= kGalaxyCount; ++g) {
    std::vector<PlanetData>& list = *r.PlanetList(g);
    std::string name = "planetList" + std::to_string(g);
    int count = PlanetCountIn(g);
    if (static_cast<int>(list.size()) > count) {
      changes.push_back(name + " holds " + std::to_string(list.size()) + " planets, galaxy " +
                        std::to_string(g) + " has " + std::to_string(count) + ": the rest dropped");
      // Cut before the loop below, so that each remaining position is a planet of this galaxy.
      list.resize(static_cast<size_t>(count));
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = name + "[" + std::to_string(i) + "]";
      // Both limits are i, which forces the index to equal the list position.
      fix(list[i].index, static_cast<int>(i), static_cast<int>(i), at + ".index");
      // Uses the variant that takes a galaxy. GetPlanetGradeMax would ask for the current galaxy,
      // and with a bad stored index that reads the record and comes back here.
      fix(list[i].grade, 1, GetPlanetGradeMaxIn(g, static_cast<int>(i)), at + ".grade");
    }
  }
}

// ---- single-planet record ----

SinglePlanetEntity GameData::GetSinglePlanetData() {
  // No repair function is passed, so only what the parser itself reports is corrected.
  if (std::optional<SinglePlanetEntity> r =
          ReadRecordAt<SinglePlanetEntity>(CURRENT_SINGLE_PLANET_DATA))
    return *r;
  // Stores the default record, so later reads find one, and returns an equal one without reading
  // it back.
  AddTestSPData();
  return SinglePlanetEntity::DefaultRecord();
}

void GameData::SaveSPData(const SinglePlanetEntity& record) {
  Prefs().SetString(CURRENT_SINGLE_PLANET_DATA, ToCompactJson(Json(record)));
}

void GameData::AddTestSPData() { SaveSPData(SinglePlanetEntity::DefaultRecord()); }

// ---- tables and formulas ----

std::span<const int> GameData::GetPlanetPiecesIn(int galaxyIndex, int index) {
  const std::vector<Table>& tables = GalaxyTables(galaxyIndex);
  if (index < 0 || index >= static_cast<int>(tables.size())) return Single_Layer_Pieces;
  return tables[static_cast<size_t>(index)];
}

std::span<const int> GameData::GetPlanetPieces(int index) {
  return GetPlanetPiecesIn(GetCurrentGalaxyIndex(), index);
}

// A planet's maximum grade is the sum of its table, glow phase included: the Sun of galaxy 1 has
// 10 + 600 + 811 + 667 = 2088. In galaxy 6 it is 10.
int GameData::GetPlanetGradeMaxIn(int galaxyIndex, int index) {
  Table t = GetPlanetPiecesIn(galaxyIndex, index);
  return std::accumulate(t.begin(), t.end(), 0);
}

int GameData::GetPlanetGradeMax(int index) {
  return GetPlanetGradeMaxIn(GetCurrentGalaxyIndex(), index);
}

namespace {
int ClampToInt(long long v) {
  return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}
}  // namespace

// Earth (index 3) at grade 200 yields 4 * 200 = 800. The product is taken in long long and then
// limited to the int range; an index outside 0..8 yields 1.
int GameData::GetPlanetProduct(int index, int planetGrade) {
  if (index < 0 || index > 8) return 1;
  return ClampToInt(static_cast<long long>(index + 1) * planetGrade);
}

int GameData::GetUpgradeMoneyIn(int galaxyIndex, int index, int planetGrade) {
  static constexpr int kFactor[9] = {4, 10, 24, 40, 50, 72, 84, 96, 144};
  // An unknown planet costs 0, so callers must not take a price of 0 as proof that the planet
  // exists.
  if (index < 0 || index > 8) return 0;
  // The Sun of the first galaxy is cheap until grade 610, to get a new player going.
  if (index == 0 && galaxyIndex == 1 && planetGrade < 610) return planetGrade;
  // In galaxy 1 the Sun's price jumps from 609 at grade 609 to 4 * 610 = 2440 at grade 610, which
  // is where its glow phase and first layer (10 + 600) end.
  return ClampToInt(static_cast<long long>(kFactor[index]) * planetGrade);
}

int GameData::GetUpgradeMoney(int index, int planetGrade) {
  return GetUpgradeMoneyIn(GetCurrentGalaxyIndex(), index, planetGrade);
}

int GameData::GetUpgradeLeveEx(int level) {
  // The part that depends on the level is cut to a whole number: level 1 needs 252, level 50 needs
  // 375. From level 100 on the clamp holds it at 500, and levels below 0 give 250.
  float ex = std::trunc(static_cast<float>(level) / 100.0f * 250.0f) + 250.0f;
  return static_cast<int>(std::clamp(ex, 250.0f, 500.0f));
}

}  // namespace vel
