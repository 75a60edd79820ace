// Stored progress records of the wrong shape or outside their invariants: the original text is
// kept under the backup key, the game goes on with what could be read (repaired to the nearest
// sound value), the log says what changed, and the player gets one notice.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveNotices.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

class DamagedRecordTest : public ::testing::Test {
 protected:
  DamagedRecordTest() { SaveNotices::Reset(); }
  ~DamagedRecordTest() override { SaveNotices::Reset(); }
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  LogCapture log;
};

std::string Planets(int count, int grade) {
  std::string list;
  for (int i = 0; i < count; ++i)
    list += (i ? "," : "") + std::string(R"({"index":)") + std::to_string(i) +
            R"(,"Name":"Sun","grade":)" + std::to_string(grade) + R"(,"isMaxGrade":false})";
  return "[" + list + "]";
}

std::string DamagedRecord(const std::string& fields) {
  return R"({"level":5,"ex":3,"atomNum":700,"atomNumLevel":1,"galaxyLevel":1,)" + fields + "}";
}

TEST_F(DamagedRecordTest, ARecordOfTheWrongShapeOrOutOfRangeIsKeptAsideAndRepaired) {
  struct Case {
    std::string text;
    const char* logged;  // fragment of the line that says what was wrong
    // What the game reads next (after a new record was made where nothing could be read).
    int level, atomNum;
    size_t planets;  // in galaxy 1
    int sunGrade;
    int sunIndex;
  } cases[] = {
      {"{}", "none of the record's fields", 1, 100, 1, 1, 0},
      {R"({"unknown":1,"other":[]})", "none of the record's fields", 1, 100, 1, 1, 0},
      {R"({"level":4,"atomNum":"5000"})", "atomNum: expected an integer, found string", 4, 0, 0, 0,
       0},
      {DamagedRecord(R"("atomNum":1e300)"), "atomNum: integer 1e+300 is above 2147483647", 5,
       INT_MAX, 0, 0, 0},
      {DamagedRecord(R"("atomNum":2147483648)"), "is above 2147483647", 5, INT_MAX, 0, 0, 0},
      {DamagedRecord(R"("atomNum":99999999999)"), "is above 2147483647", 5, INT_MAX, 0, 0, 0},
      {DamagedRecord(R"("atomNum":-4)"), "atomNum -4 -> 0", 5, 0, 0, 0, 0},
      {R"({"level":0,"atomNum":9})", "level 0 -> 1", 1, 9, 0, 0, 0},
      {R"({"level":-7,"atomNum":9})", "level -7 -> 1", 1, 9, 0, 0, 0},
      {R"({"level":10000,"atomNum":9})", "level 10000 -> 9999", 9999, 9, 0, 0, 0},
      {DamagedRecord(R"("planetList1":[{"index":99,"Name":"Sun","grade":5,"isMaxGrade":false}])"),
       "planetList1[0].index 99 -> 0", 5, 700, 1, 5, 0},
      {DamagedRecord(R"("planetList1":)" + Planets(1, 99999)), "planetList1[0].grade 99999 -> 2088",
       5, 700, 1, 2088, 0},
      {DamagedRecord(R"("planetList1":)" + Planets(1, 0)), "planetList1[0].grade 0 -> 1", 5, 700, 1,
       1, 0},
      {DamagedRecord(R"("planetList1":)" + Planets(2000, 3)),
       "planetList1 holds 2000 planets, galaxy 1 has 9", 5, 700, 9, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    Prefs().DeleteAll();
    SaveNotices::Reset();
    log.Clear();
    Prefs().SetString(GameData::ALL_GAME_DATA, c.text);
    AllPlanetData r = GameData::GetAllGameData();
    EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA_BACKUP"), c.text) << "the original is kept";
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.atomNum, c.atomNum);
    ASSERT_EQ(r.planetList1.size(), c.planets);
    if (c.planets > 0) {
      EXPECT_EQ(r.planetList1[0].grade, c.sunGrade);
      EXPECT_EQ(r.planetList1[0].index, c.sunIndex);
    }
    EXPECT_EQ(SaveNotices::TakePending(),
              (std::vector<SaveNotices::Notice>{
                  {SaveNotices::Kind::kRecordKept, "ALL_GAME_DATA_BACKUP"}}));
    // What the game goes on with is stored, so the next read finds nothing to correct.
    log.Clear();
    EXPECT_EQ(GameData::GetAllGameData(), r);
    EXPECT_FALSE(log.Contains("GameData: the saved text"));
    EXPECT_FALSE(Prefs().HasKey("ALL_GAME_DATA_BACKUP_2"));
  }
}

TEST_F(DamagedRecordTest, AMoneyLevelOutsideTheFormattersTableIsSetToTheNearest) {
  for (auto [stored, fixed] : {std::pair{-1, 0}, {INT_MIN, 0}, {7, 6}, {INT_MAX, 6}, {3, 3}}) {
    GameData::SetMoneyNumLevel(stored);
    GameData::GetAllGameData();
    EXPECT_EQ(GameData::GetMoneyNumLevel(), fixed) << stored;
  }
  EXPECT_TRUE(log.Contains("money level -1 is outside 0..6; it is set to 0"));
}

TEST_F(DamagedRecordTest, SingleRecordsOfOtherShapesAreKeptAsideToo) {
  Prefs().SetString(GameData::CURRENT_SINGLE_PLANET_DATA, R"({"moneyNum":"lots","grades":[1,2]})");
  SinglePlanetEntity e = GameData::GetSinglePlanetData();
  EXPECT_EQ(e.moneyNum, 0);
  EXPECT_EQ(e.grades, (std::vector<int>{1, 2}));
  EXPECT_EQ(Prefs().GetString("CURRENT_SINGLE_PLANET_DATA_BACKUP"),
            R"({"moneyNum":"lots","grades":[1,2]})");
  Prefs().SetString(GameData::CURRENT_SINGLE_PLANET_DATA, "{}");
  EXPECT_EQ(GameData::GetSinglePlanetData(), SinglePlanetEntity::DefaultRecord());
  EXPECT_EQ(Prefs().GetString("CURRENT_SINGLE_PLANET_DATA_BACKUP_2"), "{}");
}

}  // namespace
}  // namespace vel
