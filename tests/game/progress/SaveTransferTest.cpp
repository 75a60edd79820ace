// Save transfer: a code exported on one machine and imported into a fresh data folder gives the
// same values, on disk, with the old save kept as a backup; a code that is damaged, newer,
// foreign or breaks the save's rules, or a store that cannot keep the old save, changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SqlitePrefStore.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveBackups.h"
#include "game/progress/SaveTransfer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/savecode.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveTransfer::Outcome;

// Sets the level without a check, so the same helper makes valid records and one just above
// LevelMax.
std::string TransferRecord(int level) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  r.level = level;
  r.PlanetList(1)->push_back(PlanetData{0, "Sun", 1201, false});
  return GameData::ToJsonText(r);
}

// The auto return type makes this a copy, a snapshot that later writes do not change. The cast is
// unchecked: the current store must derive from MemoryPrefStore, as the SQLite store and the
// engine's default one do here.
auto AllValues() { return static_cast<MemoryPrefStore&>(Prefs()).Values(); }

class SaveTransferTest : public ::testing::Test {
 protected:
  SaveTransferTest() { fs::remove_all(dir); }
  ~SaveTransferTest() override { fs::remove_all(dir); }
  // Each folder name plays one machine: "home" and "away" share nothing, while opening "away"
  // twice gives the same save. The fixed clock lets the time inside a code be compared exactly.
  std::unique_ptr<Engine> Open(const std::string& folder) {
    auto device = std::make_unique<FixedDevice>();
    device->utcMillis = 1798000000000;  // 2026-12-23
    return std::make_unique<Engine>(
        Engine::Options{}, std::make_unique<SqlitePrefStore>((dir / folder).string() + "/prefs.db"),
        std::move(device));
  }
  fs::path dir = fs::temp_directory_path() / ("velunara-transfer-" + std::to_string(getpid()));
  LogCapture log;
};

TEST_F(SaveTransferTest, ExportThenImportOnAFreshFolderGivesTheSameValues) {
  std::string code;
  std::map<std::string, MemoryPrefStore::Value, std::less<>> exported;
  {
    auto home = Open("home");
    // The values cover texts, whole numbers and a float. The long timestamp is a text because its
    // 18 digits do not fit a 32-bit int.
    Prefs().SetString(GameData::ALL_GAME_DATA, TransferRecord(5));
    Prefs().SetInt(GameData::CURRENT_GALAXY_INDEX, 2);
    Prefs().SetInt("DIAMOND_COUNT", 1234);
    Prefs().SetFloat("SOME_VOLUME", 0.35f);
    Prefs().SetString("last_open_timestamp", "639012345678901234");
    exported = AllValues();
    code = SaveTransfer::Export();
  }
  {
    auto away = Open("away");
    Prefs().SetString(GameData::ALL_GAME_DATA, TransferRecord(2));
    // This key is not in the code, so the equality after the import holds only if the import
    // replaces all values instead of merging them.
    Prefs().SetInt("ONLY_HERE", 1);
    // Check gives the verdict and the time of the code but leaves the save alone: the backup made
    // by the import below still has level 2.
    SaveTransfer::Result ready = SaveTransfer::Check(code);
    EXPECT_EQ(ready.outcome, Outcome::kReady) << ready.why;
    EXPECT_EQ(ready.madeUtcMillis, 1798000000000);
    SaveTransfer::Result r = SaveTransfer::Import(code);
    ASSERT_EQ(r.outcome, Outcome::kImported) << r.why;
    EXPECT_EQ(AllValues(), exported);
    std::vector<SaveBackups::Entry> backups = SaveBackups::List();
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ(backups[0].level, 2) << "the replaced save is the newest backup";
    // Opens the backup as a store, to show that it keeps every kind of value and not just the game
    // record.
    auto kept = Prefs().OpenBackup(0);
    EXPECT_EQ(kept->GetInt("ONLY_HERE"), 1);
  }
  // The engine for "away" ended with its block, so these values come from the file.
  auto reopened = Open("away");
  EXPECT_EQ(AllValues(), exported) << "the import is on disk";
  EXPECT_EQ(GameData::GetAllGameData().level, 5);
  EXPECT_TRUE(log.Contains("the save is replaced by a code made 2026-12-23"));
}

TEST_F(SaveTransferTest, ARefusedCodeChangesNothingAndSaysWhy) {
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  Prefs().SetString(GameData::ALL_GAME_DATA, TransferRecord(3));
  const std::string good = SaveTransfer::Export();
  // Writes a code straight from a store, without SaveTransfer::Export. Its format and checksum are
  // then right, and only the values inside can be the reason for a refusal.
  auto codeOf = [](auto fill) {
    MemoryPrefStore s;
    fill(s);
    return SaveCode::Write(s, 0);
  };
  std::string flipped = good;
  // Swapping to 'B' when the character is already 'A' guarantees a real change, whatever the code
  // holds at that place.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code;
    Outcome outcome;
    const char* why;
  };
  // The first five are refused for the text of the code itself, the last four for the values a
  // well-formed code carries. Each expects its own words in the reason, so a refusal on other
  // grounds does not pass.
  const Case cases[] = {
      {flipped, Outcome::kDamaged, "checksum"},
      {good.substr(0, good.size() - 9), Outcome::kDamaged, "cut short"},
      {"VELUNARA-SAVE-2:" + good.substr(good.find(':') + 1), Outcome::kNewer, "version 2"},
      {"my save", Outcome::kNotACode, "does not start"},
      {" \n", Outcome::kEmpty, "no code"},
      {codeOf([](PrefStore& s) { s.SetInt(GameData::ALL_GAME_DATA, 7); }), Outcome::kRefused,
       "a whole number under ALL_GAME_DATA"},
      {codeOf([](PrefStore& s) { s.SetString("DIAMOND_COUNT", "lots"); }), Outcome::kRefused,
       "a text under DIAMOND_COUNT"},
      {codeOf([](PrefStore& s) {
         // One above the limit, the nearest level that must be refused.
         s.SetString(GameData::ALL_GAME_DATA, TransferRecord(GameData::LevelMax + 1));
       }),
       Outcome::kRefused, "breaks the record's rules"},
      {codeOf([](PrefStore& s) { s.SetString(GameData::ALL_GAME_DATA, "{\"level\":"); }),
       Outcome::kRefused, "cannot be read"},
  };
  // Set after the good code was exported, so that code lacks it. If a damaged copy were imported
  // after all, the 50 would vanish and the comparison with the snapshot would fail.
  Prefs().SetInt("DIAMOND_COUNT", 50);
  const auto before = AllValues();
  for (const Case& c : cases) {
    // Each case must log its own line; an earlier one would otherwise satisfy the check.
    log.Clear();
    SaveTransfer::Result r = SaveTransfer::Import(c.code);
    EXPECT_EQ(r.outcome, c.outcome) << c.why << ": " << r.why;
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
    EXPECT_TRUE(log.Contains("the save is unchanged")) << c.why;
    EXPECT_EQ(AllValues(), before) << c.why;
    EXPECT_TRUE(Prefs().Backups().empty()) << c.why << ": a refused code made a backup";
  }
}

// A store whose current values cannot be kept (a full disk under the backups).
class NoBackupStore : public MemoryPrefStore {
 public:
  // Only the backup fails. Reading and writing still work, so nothing but the import's own order
  // of steps protects the current save.
  bool MakeBackup() override { return false; }
};

TEST_F(SaveTransferTest, ASaveThatCannotBeKeptIsNeverReplaced) {
  Engine engine{{}, std::make_unique<NoBackupStore>(), std::make_unique<FixedDevice>()};
  Prefs().SetString(GameData::ALL_GAME_DATA, TransferRecord(3));
  // Level 8 within a well-formed code is acceptable, which leaves the failed backup as the only
  // ground for refusal.
  MemoryPrefStore other;
  other.SetString(GameData::ALL_GAME_DATA, TransferRecord(8));
  SaveTransfer::Result r = SaveTransfer::Import(SaveCode::Write(other, 0));
  EXPECT_EQ(r.outcome, Outcome::kCannotSave);
  EXPECT_EQ(GameData::GetAllGameData().level, 3);
  EXPECT_TRUE(log.Contains("the save is unchanged"));
}

}  // namespace
}  // namespace vel
