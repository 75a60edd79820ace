// Backups of the save: rotation keeping three, a damaged record restored from the newest backup
// that passes the record's checks (and told), a restore that keeps the current save first, and
// a backup that fails the checks refused.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SqlitePrefStore.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveBackups.h"
#include "game/progress/SaveNotices.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Builds the text through GameData::ToJsonText, so a stored record can later be compared with
// Record(7) as a whole string. The level is set without a check, which lets a test make a record
// that breaks the rules.
std::string Record(int level, int galaxy = 1) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  r.level = level;
  r.PlanetList(galaxy)->push_back(PlanetData{0, "Sun", 1201, false});
  return GameData::ToJsonText(r);
}

// Searches the whole list of pending notices, so a notice of another kind beside the wanted one
// does not matter.
bool Told(SaveNotices::Kind kind) {
  std::vector<SaveNotices::Notice> told = SaveNotices::TakePending();
  return std::any_of(told.begin(), told.end(),
                     [kind](const SaveNotices::Notice& n) { return n.kind == kind; });
}

// Notices are reached through static calls and so outlive any engine. They are cleared on both
// sides of a test to keep one test's notices out of the next.
class SaveBackupsTest : public ::testing::Test {
 protected:
  SaveBackupsTest() { SaveNotices::Reset(); }
  ~SaveBackupsTest() override { SaveNotices::Reset(); }
  LogCapture log;
};

TEST_F(SaveBackupsTest, AnUnreadableRecordComesBackFromTheNewestBackupThatPasses) {
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  Prefs().SetString(GameData::ALL_GAME_DATA, Record(7));
  Prefs().MakeBackup();
  // This bad record goes into the newer of the two backups, so the restore has to pass over it and
  // reach level 7 in the older one.
  Prefs().SetString(GameData::ALL_GAME_DATA, Record(GameData::LevelMax + 5));  // fails the checks
  Prefs().MakeBackup();
  std::string damaged = Record(9);
  damaged[damaged.size() / 2] = '}';  // one flipped brace
  // Three kinds of damage: broken syntax, valid JSON that is an array instead of an object, and a
  // number that JSON does not allow.
  for (const std::string& text : {damaged, std::string("[1,2]"), std::string("{\"level\":NaN}")}) {
    Prefs().SetString(GameData::ALL_GAME_DATA, text);
    AllPlanetData r = GameData::GetAllGameData();
    EXPECT_EQ(r.level, 7) << text << ": not reset to level 1";
    EXPECT_EQ(r.planetList1.at(0).grade, 1201);
    // The backup's text is back under the key itself, so the restore is stored and not only
    // returned to the caller.
    EXPECT_EQ(Prefs().GetString(GameData::ALL_GAME_DATA), Record(7));
    EXPECT_TRUE(Told(SaveNotices::Kind::kRestored)) << text;
    // Without this, the notice of this round could satisfy the check in the next one.
    SaveNotices::Reset();
  }
  // The loop stored three damaged texts, yet the key still holds the first: later damage does not
  // replace what was kept.
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA_BACKUP"), damaged) << "the damaged text is kept";
  EXPECT_TRUE(log.Contains("is restored from the backup of "));
}

// Adds a real database file, so a test can close the engine and launch again on the same save. The
// process id in the folder name keeps test processes running side by side apart.
class SaveBackupsFileTest : public SaveBackupsTest {
 protected:
  SaveBackupsFileTest() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SaveBackupsFileTest() override { fs::remove_all(dir); }
  // One call is one launch on the same file. The previous engine should be gone before the next
  // call.
  std::unique_ptr<Engine> Open() {
    return std::make_unique<Engine>(Engine::Options{}, std::make_unique<SqlitePrefStore>(path),
                                    std::make_unique<FixedDevice>());
  }
  // Each comparison adds 0 or 1, so only names containing ".backup-" count and prefs.db itself
  // does not.
  size_t BackupFiles() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().find(".backup-") != std::string::npos;
    return n;
  }
  // Must stay declared before path, which is built from it.
  fs::path dir = fs::temp_directory_path() / ("velunara-backups-" + std::to_string(getpid()));
  std::string path = (dir / "prefs.db").string();
};

TEST_F(SaveBackupsFileTest, LaunchesRotateThreeBackupsAndARestoreKeepsTheCurrentSave) {
  // Runs 1 to 5 leave levels 1 to 5, and the launch after the loop backs up level 5. Three places
  // then hold 5, 4 and 3, while 1 and 2 are rotated out.
  for (int level = 1; level <= 5; ++level) {
    auto engine = Open();  // each launch backs up what the last run left
    Prefs().SetString(GameData::ALL_GAME_DATA, Record(level));
  }
  auto engine = Open();
  EXPECT_EQ(BackupFiles(), PrefStore::kBackupCount);
  std::vector<SaveBackups::Entry> list = SaveBackups::List();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].level, 5) << "newest first";
  EXPECT_EQ(list[2].level, 3);
  EXPECT_EQ(list[0].galaxy, 1);
  EXPECT_TRUE(list[0].problem.empty());
  // True here means that the save is kept, not that a file was added: the count below stays at
  // three.
  EXPECT_TRUE(Prefs().MakeBackup());
  EXPECT_EQ(BackupFiles(), 3u) << "an unchanged save makes no new copy";

  // No launch has backed up level 6, so it can reach the list only through the restore below.
  Prefs().SetString(GameData::ALL_GAME_DATA, Record(6));
  std::string why;
  // The index counts from 0 at the newest. Index 2 is also the backup next in line for rotation
  // when the current save is added, so the restore must still deliver level 3.
  ASSERT_TRUE(SaveBackups::Restore(2, why)) << why;  // the oldest: level 3
  EXPECT_EQ(GameData::GetAllGameData().level, 3);
  list = SaveBackups::List();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].level, 6) << "the save it replaced is the newest backup";
  // Assigning alone would open the second engine while the first still had the file open.
  engine.reset();
  engine = Open();
  EXPECT_EQ(GameData::GetAllGameData().level, 3) << "the restore is on disk";
  // Index 7 is past the three backups, and the message counts from 1, hence "backup 8".
  EXPECT_FALSE(SaveBackups::Restore(7, why));
  EXPECT_NE(why.find("no backup 8"), std::string::npos) << why;
}

TEST_F(SaveBackupsFileTest, ABackupThatFailsTheChecksIsListedButNeverRestored) {
  {
    auto engine = Open();
    // Cut-off JSON left for the next launch, which backs it up all the same; the checks show in
    // the entry's problem text.
    Prefs().SetString(GameData::ALL_GAME_DATA, "{\"level\":");
  }
  auto engine = Open();
  std::vector<SaveBackups::Entry> list = SaveBackups::List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(list[0].problem.find("cannot be read"), std::string::npos);
  EXPECT_NE(SaveBackups::Line(list[0]).find("cannot be restored"), std::string::npos);
  std::string why;
  EXPECT_FALSE(SaveBackups::Restore(0, why));
  EXPECT_EQ(Prefs().GetString(GameData::ALL_GAME_DATA), "{\"level\":") << "nothing changed";
}

TEST_F(SaveBackupsFileTest, ARowTheStoreCouldNotReadComesBackFromABackup) {
  {
    auto engine = Open();
    Prefs().SetString(GameData::ALL_GAME_DATA, Record(4));
  }
  { auto engine = Open(); }  // the launch backup holds level 4
  // Both engines are closed by now, so this direct connection is the only one the test has on the
  // file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // One flipped bit in the kind byte: a text read as an int.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET kind = 0 WHERE key = 'ALL_GAME_DATA'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto engine = Open();
  EXPECT_EQ(GameData::GetAllGameData().level, 4) << "not a new record over the old one";
  EXPECT_TRUE(Told(SaveNotices::Kind::kRestored));
  // The row that could not be read is reported by the store, separately from the restored record.
  EXPECT_TRUE(Prefs().Status().keptRows.size() == 1);
}

}  // namespace
}  // namespace vel
