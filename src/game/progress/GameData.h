// The player's galaxy progress: the saved progress record and the single-planet record, the small
// progress preferences (money level, galaxy index, reset level, last-planet unlocks), and every
// fixed table and formula that prices and pays (piece tables, production, prices, experience).
//
// Units: the wallet is in units of 1000^(money level); galaxy g's production and prices are in
// units of 1000^(g - 1). Every read of a record parses a fresh copy from the store; changes to a
// copy are lost unless it is saved.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/progress/AllPlanetData.h"
#include "game/progress/SinglePlanetEntity.h"
#include "platform/math.h"

namespace vel {

class GameData {
 public:
  // Progress preferences.
  static constexpr const char* MONEY_NUM_LEVEL = "MONEY_NUM_LEVEL";            // int, default 0
  static constexpr const char* GALAXY_RESET_LEVEL = "GALAXY_RESET_LEVEL";      // int, default 1
  static constexpr const char* CURRENT_GALAXY_INDEX = "CURRENT_GALAXY_INDEX";  // int 1..6, def. 1
  static constexpr const char* ALL_GAME_DATA = "ALL_GAME_DATA";  // JSON; empty = no record
  // One key per galaxy, "{0}" replaced by the galaxy index: 1 = last planet unlocked by video.
  static constexpr const char* GALAXY_LAST_PLANET_LOCKED = "{0}_GALAXY_LAST_PLANET_LOCKED";
  static constexpr const char* CURRENT_SINGLE_PLANET_DATA = "CURRENT_SINGLE_PLANET_DATA";  // JSON
  // Where unreadable record text is kept (a number is appended when the key is taken).
  static constexpr const char* BACKUP_SUFFIX = "_BACKUP";

  // Keys of the buff timers and the auto-tap offer that the developer reset sets back (ints).
  static constexpr const char* BUFF_BOOST_LEFT_TIME = "BUFF_BOOST_LEFT_TIME";
  static constexpr const char* BUFF_AUTO_LEFT_TIME = "BUFF_AUTO_LEFT_TIME";
  static constexpr const char* PREFS_AUTO_TIME = "PREFS_AUTO_TIME";
  static constexpr int DEFAULT_AUTO_TIME = 90;
  static constexpr int kMaxAutoTime = 250;
  static constexpr int kMaxBuffSeconds = 86400;
  static constexpr int kMaxFreeRewards = 10;
  // Record text past this is no record of ours (a full one is a few kilobytes): it is kept
  // aside instead of being parsed and saved again at every save point.
  static constexpr size_t kMaxRecordBytes = 256 * 1024;
  static constexpr int CLEAR_DATA_DIAMONDS = 300;

  static constexpr int LevelMax = 9999;
  static constexpr int kGalaxyCount = AllPlanetData::kGalaxyCount;

  static constexpr std::array<const char*, 9> PLANETS_NAME = {
      "Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
  // Euler angles (degrees) the main camera uses to view each planet.
  static constexpr std::array<Vector3, 9> PLANETS_ORIGIN_ROTATION = {
      Vector3{12, 90, -5.2f},  Vector3{30, 320, -5.2f}, Vector3{30, 320, -5.2f},
      Vector3{30, 320, -5.2f}, Vector3{30, 320, -5.2f}, Vector3{30, 320, -5.2f},
      Vector3{30, 320, -5.2f}, Vector3{30, 320, -5.2f}, Vector3{30, 320, -5.2f}};

  // Layer sizes (piece tables). The first entry is the glow phase before the first layer.
  // Galaxy 1.
  static constexpr int Sun_Pieces[] = {10, 600, 811, 667};
  static constexpr int Mercury_Pieces[] = {10, 766, 881, 515};
  static constexpr int Venus_Pieces[] = {10, 646, 707, 641, 601};
  static constexpr int Earth_Pieces[] = {10, 500, 447, 530, 523};
  static constexpr int Mars_Pieces[] = {10, 600, 579, 593};
  static constexpr int Jupiter_Pieces[] = {10, 600, 616, 637};
  static constexpr int Saturn_Pieces[] = {10, 700, 668, 626, 528, 460, 600};
  static constexpr int Uranus_Pieces[] = {10, 702, 790, 651};
  static constexpr int Neptune_Pieces[] = {10, 700, 717, 659};
  // Galaxy 2 (the second number is the planet index + 1).
  static constexpr int _Planet2_1_Pieces[] = {20, 1402, 1323, 1244, 1360};
  static constexpr int _Planet2_2_Pieces[] = {10, 701, 622, 628};
  static constexpr int _Planet2_3_Pieces[] = {10, 701, 622, 622, 692};
  static constexpr int _Planet2_4_Pieces[] = {10, 701, 622, 685};
  static constexpr int _Planet2_5_Pieces[] = {10, 701, 622, 713};
  static constexpr int _Planet2_6_Pieces[] = {10, 701, 622, 798};
  static constexpr int _Planet2_7_Pieces[] = {10, 701, 622, 777};
  static constexpr int _Planet2_8_Pieces[] = {10, 701, 622, 622, 755};
  // Galaxy 3.
  static constexpr int _Planet3_1_Pieces[] = {30, 2358, 1866, 2028};
  static constexpr int _Planet3_2_Pieces[] = {10, 881, 668, 659};
  static constexpr int _Planet3_3_Pieces[] = {10, 701, 622, 622, 692};
  static constexpr int _Planet3_4_Pieces[] = {10, 701, 641, 680};
  static constexpr int _Planet3_5_Pieces[] = {10, 713, 601, 616};
  static constexpr int _Planet3_6_Pieces[] = {10, 646, 622, 688};
  static constexpr int _Planet3_7_Pieces[] = {10, 701, 622, 777};
  static constexpr int _Planet3_8_Pieces[] = {10, 701, 622, 622, 648};
  // Galaxy 4.
  static constexpr int _Planet4_1_Pieces[] = {10, 701, 622, 676, 718};
  static constexpr int _Planet4_2_Pieces[] = {10, 701, 622, 623};
  static constexpr int _Planet4_3_Pieces[] = {10, 701, 622, 622, 640};
  static constexpr int _Planet4_4_Pieces[] = {10, 701, 685, 684};
  static constexpr int _Planet4_5_Pieces[] = {10, 701, 622, 694};
  static constexpr int _Planet4_6_Pieces[] = {10, 701, 622, 656};
  static constexpr int _Planet4_7_Pieces[] = {10, 701, 622, 628};
  static constexpr int _Planet4_8_Pieces[] = {10, 701, 622, 622, 755};
  // Galaxy 5.
  static constexpr int Sun_Pieces_2[] = {10, 600, 464, 466};
  static constexpr int Mercury_Pieces_2[] = {10, 766, 464, 479};
  static constexpr int Venus_Pieces_2[] = {10, 646, 473, 641, 475};
  static constexpr int Earth_Pieces_2[] = {10, 500, 460, 530, 460};
  static constexpr int Mars_Pieces_2[] = {10, 600, 579, 462};
  static constexpr int Jupiter_Pieces_2[] = {10, 464, 470, 447};
  static constexpr int Saturn_Pieces_2[] = {10, 473, 464, 464, 460, 492};
  static constexpr int Uranus_Pieces_2[] = {10, 470, 466, 452};
  static constexpr int Neptune_Pieces_2[] = {10, 464, 473, 437};
  // Galaxy 6, and any planet a galaxy's table does not list.
  static constexpr int Single_Layer_Pieces[] = {10};

  // ---- preferences ----
  // An int preference's sane values; a stored value outside them is set to the nearest one.
  struct IntRange {
    const char* key;
    int min, max, fallback;
  };
  static const std::vector<IntRange>& IntRanges();
  // Brings every ranged preference (and the money level) into range, one log line each; run on
  // every read of the record, so each scene that reads it starts from sane values.
  static void CheckRanges();
  static int GetMoneyNumLevel();
  static void SetMoneyNumLevel(int numLevel);
  // 1..6; a stored index outside them is repaired (logged) to the last galaxy with bodies.
  static int GetCurrentGalaxyIndex();
  static void SetCurrentGalaxyIndex(int index);
  static int GetGalaxyResetLevel();
  static void AddGalaxyResetLevel();
  static std::string GalaxyLastPlanetKey(int galaxyIndex);
  static bool IsGalaxyLastPlanetUnlocked(int galaxyIndex);
  static void UnlockedGalaxyLastPlanet(int galaxyIndex);
  static void ClearUnlockedGalaxyData();

  // ---- progress record ----
  // A fresh copy of the stored record; creates it (100 atoms, the Sun of the current galaxy)
  // when none is stored. Unreadable stored text is kept under a backup key with a log line and
  // the game goes on with a new record.
  static AllPlanetData GetAllGameData();
  // The stored record as it is, or none when no record is stored; never creates one.
  static std::optional<AllPlanetData> ReadAllGameData();
  // False when the store could not write the text (it keeps it in memory for this run).
  static bool SaveAllGameData(const std::string& data);
  static bool SaveDataWhenLeave(const AllPlanetData& record);
  // Appends planet `index` at grade 1 to the current galaxy's list, creating the record first
  // when none is stored.
  static void AddNewPlanet(int index);
  // The current galaxy's list of a freshly read record; none for a galaxy index outside 1..6.
  static std::optional<std::vector<PlanetData>> CurrentPlanetList();
  static std::string ToJsonText(const AllPlanetData& record);

  // Universe reset: drops the record of all galaxies, raises the reset level, back to galaxy 1.
  static void ResetAllData();
  // Developer reset: drops the record, reset level 1, 300 diamonds, purchases and buffs cleared.
  static void ClearData();

  // Entering galaxy `newGalaxyIndex` moves a wallet that is in smaller units to that galaxy's
  // unit: money level := newGalaxyIndex - 1, atomNum / 1000 (once, whatever the difference),
  // atomNumLevel + 1. Returns true when it rescaled. The caller saves the record.
  static bool RescaleWalletForGalaxy(AllPlanetData& record, int newGalaxyIndex);

  // ---- damaged records ----
  // Reads the record stored under `key`; none when the text is empty. Text that is not such a
  // record at all (not JSON, not an object, none of its fields, past kMaxRecordBytes) is kept
  // under a backup key and the record restored from the newest backup whose copy reads and
  // passes `repair` unchanged (told to the player with its date); with none, the key is emptied
  // and none returned. The same restore is tried when the store kept the key's row aside. Text with
  // fields of the wrong type or out of range, or that `repair` has to change, is kept under a
  // backup key as it was, and what could be read (repaired) is stored and returned. Either way the
  // log says what and where, and the player is told once (SaveNotices).
  template <class T>
  // `clean`, when given, tells whether the stored text read as it stands (nothing corrected,
  // nothing kept aside), so a caller may keep the record for that same text.
  static std::optional<T> ReadRecordAt(
      const char* key, const std::function<void(T&, std::vector<std::string>&)>& repair = {},
      bool* clean = nullptr);
  // Keeps `text` under the first free backup key of `key` (or one already holding the same text),
  // logs why and queues the notice; returns the backup key.
  static std::string KeepRecordText(const char* key, const std::string& text,
                                    const std::string& why);
  // Brings a progress record within its invariants: level 1..LevelMax, counters not negative,
  // at most PlanetCountIn(g) planets in galaxy g, element i has index i, grade 1..the planet's
  // maximum. Appends one line per change to `changes`.
  static void RepairRecord(AllPlanetData& record, std::vector<std::string>& changes);
  // How many planets galaxy g has (9 in galaxies 1 and 5, 8 in the others).
  static int PlanetCountIn(int galaxyIndex);

  // ---- single-planet record ----
  static SinglePlanetEntity GetSinglePlanetData();
  static void SaveSPData(const SinglePlanetEntity& record);
  static void AddTestSPData();

  // ---- tables and formulas ----
  // Layer sizes of planet `index` in the current galaxy (or in `galaxyIndex`).
  static std::span<const int> GetPlanetPieces(int index);
  static std::span<const int> GetPlanetPiecesIn(int galaxyIndex, int index);
  static int GetPlanetGradeMax(int index);
  static int GetPlanetGradeMaxIn(int galaxyIndex, int index);
  // Atoms per second of one planet at `planetGrade`, in galaxy units.
  static int GetPlanetProduct(int index, int planetGrade);
  // Price of the next single piece, in galaxy units, in the current galaxy (or `galaxyIndex`).
  static int GetUpgradeMoney(int index, int planetGrade);
  static int GetUpgradeMoneyIn(int galaxyIndex, int index, int planetGrade);
  // Experience needed to finish `level`: 250 + 2.5 per level, at most 500.
  static int GetUpgradeLeveEx(int level);

 private:
  static std::string StoredText(const char* key);
  static void KeptUnreadable(const char* key, const std::string& text, const std::string& error);
  static bool RowWasKept(const char* key);
  static std::optional<std::string> RestoreRecordText(
      const char* key, const std::function<bool(const std::string&)>& passes);
  template <class T>
  static std::optional<T> RestoreRecord(
      const char* key, const std::function<void(T&, std::vector<std::string>&)>& repair);
  static void KeptCorrected(const char* key, const std::string& text,
                            const std::vector<std::string>& changes, const std::string& corrected);
};

template <class T>
std::optional<T> GameData::RestoreRecord(
    const char* key, const std::function<void(T&, std::vector<std::string>&)>& repair) {
  auto passes = [&repair](const std::string& text) {
    RecordReadReport report;
    std::optional<T> r = ParseRecord<T>(text, nullptr, &report);
    if (!r || report.fieldsFound == 0 || !report.problems.empty()) return false;
    std::vector<std::string> changes;
    if (repair) repair(*r, changes);
    return changes.empty();
  };
  std::optional<std::string> text = RestoreRecordText(key, passes);
  return text ? ParseRecord<T>(*text) : std::nullopt;
}

template <class T>
std::optional<T> GameData::ReadRecordAt(
    const char* key, const std::function<void(T&, std::vector<std::string>&)>& repair,
    bool* clean) {
  if (clean) *clean = false;
  std::string text = StoredText(key);
  // A row the store could not read at all was kept under a key of its own: the record comes
  // back from a backup if one holds it.
  if (text.empty()) return RowWasKept(key) ? RestoreRecord<T>(key, repair) : std::nullopt;
  if (text.size() > kMaxRecordBytes) {
    KeptUnreadable(key, text,
                   "it is " + std::to_string(text.size()) + " bytes, more than any record holds");
    return RestoreRecord<T>(key, repair);
  }
  std::string error;
  RecordReadReport report;
  std::optional<T> record = ParseRecord<T>(text, &error, &report);
  if (record && report.fieldsFound == 0) error = "it has none of the record's fields";
  if (!record || report.fieldsFound == 0) {
    KeptUnreadable(key, text, error);
    return RestoreRecord<T>(key, repair);
  }
  std::vector<std::string> changes = std::move(report.problems);
  if (repair) repair(*record, changes);
  if (!changes.empty())
    KeptCorrected(key, text, changes, ToCompactJson(Json(*record)));
  else if (clean)
    *clean = true;
  return record;
}

}  // namespace vel
