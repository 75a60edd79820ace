// The progress record, its preferences, resets, tables and formulas.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

// Each test gets its own engine and starts without a saved record, which the first-read tests
// depend on. The log is declared after the engine, so it captures only what is written once the
// engine stands, and it is destroyed first.
class GameDataTest : public ::testing::Test {
 protected:
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  LogCapture log;
};

// The exact stored text, so field order and the absence of spaces are part of the format. Adding
// or moving a field in the record means changing this too; the damaged-record test compares with
// it as well.
constexpr const char* kNewRecord =
    R"({"level":1,"ex":0,"atomNum":100,"atomNumLevel":1,"galaxyLevel":1,)"
    R"("planetList1":[{"index":0,"Name":"Sun","grade":1,"isMaxGrade":false}],)"
    R"("planetList2":[],"planetList3":[],"planetList4":[],"planetList5":[],"planetList6":[]})";

TEST_F(GameDataTest, FirstReadCreatesTheRecordByteForByte) {
  // Reading is not free of side effects: when nothing is stored, this call makes a new record,
  // adds the Sun through AddNewPlanet(0) and saves it.
  AllPlanetData r = GameData::GetAllGameData();
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA"), kNewRecord);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.ex, 0);
  EXPECT_EQ(r.atomNum, 100);
  EXPECT_EQ(r.atomNumLevel, 1);
  EXPECT_EQ(r.galaxyLevel, 1);
  ASSERT_EQ(r.planetList1.size(), 1u);
  EXPECT_EQ(r.planetList1[0], (PlanetData{0, "Sun", 1, false}));
  EXPECT_TRUE(log.Contains("AddNewPlanet 0"));
  EXPECT_TRUE(log.Contains("GetAllGameData: "));
  // Every read is a fresh copy: changes are lost until saved.
  r.atomNum = 5;
  EXPECT_EQ(GameData::GetAllGameData().atomNum, 100);
  // Only this call makes the change to the copy last; the read after it sees 5 where the one
  // before still saw 100.
  GameData::SaveDataWhenLeave(r);
  EXPECT_EQ(GameData::GetAllGameData().atomNum, 5);
  // Reading the stored text and writing it out again must give the same bytes, so a load and save
  // without changes leaves the record as it was.
  EXPECT_EQ(GameData::ToJsonText(GameData::GetAllGameData()), Prefs().GetString("ALL_GAME_DATA"));
}

TEST_F(GameDataTest, NewPlanetsGoToTheCurrentGalaxyList) {
  // Set before the first read, because the new record's Sun goes to the current galaxy's list.
  // That is why list 1 stays empty and list 3 holds two bodies, the Sun and the one added here.
  GameData::SetCurrentGalaxyIndex(3);
  GameData::GetAllGameData();
  GameData::AddNewPlanet(1);
  AllPlanetData r = GameData::GetAllGameData();
  EXPECT_TRUE(r.planetList1.empty());
  ASSERT_EQ(r.planetList3.size(), 2u);
  EXPECT_EQ(r.planetList3[1], (PlanetData{1, "Mercury", 1, false}));
  // The list comes as an optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(GameData::CurrentPlanetList().has_value());
  EXPECT_EQ(GameData::CurrentPlanetList()->size(), 2u);
}

TEST_F(GameDataTest, AStoredGalaxyIndexOutsideOneToSixIsRepairedToTheGalaxyPlayedLast) {
  // Clamping 7 to 6 would land where no body can be upgraded, at every launch.
  GameData::SetCurrentGalaxyIndex(3);
  // Creates the record with its first body in galaxy 3, which is what the repair has to go by once
  // the index itself is useless.
  GameData::GetAllGameData();
  for (int stored : {7, 0, -5, INT_MAX}) {
    Prefs().SetInt("CURRENT_GALAXY_INDEX", stored);
    // Hides the fixture's log on purpose: a new capture for each value keeps a line from an
    // earlier pass from satisfying this one.
    LogCapture log;
    EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 3) << stored;
    EXPECT_EQ(Prefs().GetInt("CURRENT_GALAXY_INDEX"), 3) << "the repair is stored";
    EXPECT_TRUE(log.Contains("galaxy index " + std::to_string(stored) + " is outside 1..6"));
  }
  Prefs().SetString("ALL_GAME_DATA", "");
  Prefs().SetInt("CURRENT_GALAXY_INDEX", 9);
  LogCapture log;
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 1) << "no record: the first galaxy";
}

TEST_F(GameDataTest, RangedPreferencesAreBroughtIntoRangeWhenTheRecordIsRead) {
  // Both ends are tried. The boost timers go no lower than −1, so −400 becomes −1, while a stored
  // −1 is already in range and must be left as it is without a log line.
  struct Case {
    const char* key;
    int stored, expected;
  } cases[] = {
      {"BUFF_BOOST_LEFT_TIME", INT_MAX, GameData::kMaxBuffSeconds},  // not a 68-year boost
      {"BUFF_BOOST_LEFT_TIME", -1, -1},                              // a boost that ran out
      {"BUFF_AUTO_LEFT_TIME", -400, -1},
      {"PREFS_AUTO_TIME", 100000, GameData::kMaxAutoTime},
      {"PREF_TODAY_FREE_REWARD_COUNT", -3, 0},
      {"GALAXY_RESET_LEVEL", 0, 1},
  };
  for (const Case& c : cases) {
    Prefs().SetInt(c.key, c.stored);
    LogCapture log;
    // The record itself is not looked at; the call is made because reading it also brings these
    // separate preferences into range.
    GameData::GetAllGameData();
    EXPECT_EQ(Prefs().GetInt(c.key), c.expected) << c.key << " " << c.stored;
    // Compares two truths: the log names the key exactly when the value had to change, so a sound
    // value causes no message.
    EXPECT_EQ(log.Contains(std::string("the saved ") + c.key), c.stored != c.expected) << c.key;
  }
}

TEST_F(GameDataTest, MissingFieldsReadAsZeroFalseOrEmpty) {
  // Has absent fields, a planet without a name and an unknown field "extra". None of these counts
  // as damage, in contrast to a field of the wrong type.
  const char* text =
      R"({"level":3,"atomNum":42,"planetList2":[{"index":0,"grade":7}],"extra":true})";
  Prefs().SetString("ALL_GAME_DATA", text);
  AllPlanetData r = GameData::GetAllGameData();
  EXPECT_EQ(r.atomNum, 42);
  EXPECT_EQ(r.ex, 0);
  ASSERT_EQ(r.planetList2.size(), 1u);
  EXPECT_EQ(r.planetList2[0], (PlanetData{0, "", 7, false}));
  EXPECT_FALSE(log.Contains("GameData: the saved text"));
  EXPECT_FALSE(Prefs().HasKey("ALL_GAME_DATA_BACKUP")) << "a sound record with fields missing";
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA"), text) << "left as it was until the next save";
}

TEST_F(GameDataTest, UnreadableRecordIsKeptUnderABackupKeyAndPlayGoesOn) {
  // Cut off in the middle of a key, as an unfinished write would leave it, so the text cannot be
  // parsed at all.
  const char* broken = R"({"level":12,"atomNum":9000,"planetList1":[{"ind)";
  Prefs().SetString("ALL_GAME_DATA", broken);
  AllPlanetData r = GameData::GetAllGameData();
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA_BACKUP"), broken);
  EXPECT_TRUE(log.Contains("ALL_GAME_DATA is not a readable record"));
  EXPECT_TRUE(log.Contains("kept unchanged under ALL_GAME_DATA_BACKUP"));
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA"), kNewRecord);
  EXPECT_EQ(r.atomNum, 100);
  // A second, different damaged text does not overwrite the first backup.
  Prefs().SetString("ALL_GAME_DATA", "[1,2]");
  // The damaged text is met here through AddNewPlanet instead of a direct read, and it is backed
  // up all the same. "[1,2]" is valid JSON but not an object, so it does not count as a record.
  GameData::AddNewPlanet(0);
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA_BACKUP"), broken);
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA_BACKUP_2"), "[1,2]");
  // One planet, not two: the replacement record already holds the Sun, and adding body 0 does not
  // double it.
  EXPECT_EQ(GameData::GetAllGameData().planetList1.size(), 1u);
}

TEST_F(GameDataTest, UniverseResetDropsTheRecordAndKeepsDiamonds) {
  // The galaxy, money level and diamonds are all moved off their starting values first, so that
  // the checks below can tell a reset value from an untouched one.
  GameData::SetCurrentGalaxyIndex(4);
  GameData::SetMoneyNumLevel(3);
  Constants::SetDiamondCount(77);
  GameData::GetAllGameData();
  GameData::ResetAllData();
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA", "x"), "");
  EXPECT_EQ(GameData::GetGalaxyResetLevel(), 2);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 0);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 1);
  EXPECT_TRUE(log.Contains("GalaxyResetLevel: 2"));
  AllPlanetData r = GameData::GetAllGameData();
  // The new record takes its galaxyLevel from the raised reset level, 2, and not from the 1 of a
  // first game.
  EXPECT_EQ(r.galaxyLevel, 2);
  // The galaxy index went back to 1, so the Sun is in list 1 although play was in galaxy 4 before
  // the reset.
  EXPECT_EQ(r.planetList1.size(), 1u);
  EXPECT_TRUE(r.planetList4.empty());
  EXPECT_EQ(Constants::GetDiamondCount(), 77);
}

TEST_F(GameDataTest, DeveloperResetWritesEveryKeyItOwnsAndOthers) {
  // Every value checked below is first given another one, so a key that ClearData() skipped would
  // show.
  GameData::SetCurrentGalaxyIndex(3);
  Prefs().SetInt("GALAXY_RESET_LEVEL", 4);
  Constants::BuySubsMonth();
  Constants::BuySubsWeek();
  for (int g = 1; g <= 6; ++g) GameData::UnlockedGalaxyLastPlanet(g);
  Prefs().SetInt("BUFF_BOOST_LEFT_TIME", 33);
  Prefs().SetInt("BUFF_AUTO_LEFT_TIME", 44);
  Prefs().SetInt("PREFS_AUTO_TIME", 200);
  GameData::GetAllGameData();
  GameData::ClearData();
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA", "x"), "");
  EXPECT_EQ(Prefs().GetInt("GALAXY_RESET_LEVEL"), 1);
  EXPECT_EQ(Prefs().GetInt("MONEY_NUM_LEVEL"), 2);
  // The galaxy index survives this reset, whereas ResetAllData() returns it to 1. The diamonds go
  // the other way: set to 300 here, kept there.
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 3);
  EXPECT_EQ(Prefs().GetInt("DIAMOND_COUNT"), 300);
  for (const char* key : {"PREF_IAP_REMOVED_ADS", "PREF_IAP_SUBS_WEEK", "PREF_IAP_SUBS_MONTH",
                          "BUFF_BOOST_LEFT_TIME", "BUFF_AUTO_LEFT_TIME"}) {
    EXPECT_TRUE(Prefs().HasKey(key)) << key;
    // The default of −1 separates a key written as 0 from one that was deleted, which a default of
    // 0 would hide.
    EXPECT_EQ(Prefs().GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(Prefs().GetInt("PREFS_AUTO_TIME"), 90);
  for (int g = 1; g <= 6; ++g) EXPECT_FALSE(GameData::IsGalaxyLastPlanetUnlocked(g)) << g;
}

TEST_F(GameDataTest, LastPlanetUnlockKeysArePerGalaxy) {
  for (int g = 1; g <= 6; ++g) {
    // Built here independently of GalaxyLastPlanetKey(), since saved games depend on this exact
    // spelling. Despite the word LOCKED in it, a stored 1 means unlocked.
    std::string key = std::to_string(g) + "_GALAXY_LAST_PLANET_LOCKED";
    EXPECT_EQ(GameData::GalaxyLastPlanetKey(g), key);
    EXPECT_FALSE(GameData::IsGalaxyLastPlanetUnlocked(g));
    GameData::UnlockedGalaxyLastPlanet(g);
    EXPECT_EQ(Prefs().GetInt(key), 1) << key;
    // Only higher galaxies are checked, because the lower ones were unlocked in earlier passes and
    // stay so.
    for (int other = g + 1; other <= 6; ++other)
      EXPECT_FALSE(GameData::IsGalaxyLastPlanetUnlocked(other)) << g << " leaked into " << other;
  }
  GameData::ClearUnlockedGalaxyData();
  // Clearing stores 0 and does not remove the key; a missing key would give −1.
  EXPECT_EQ(Prefs().GetInt("3_GALAXY_LAST_PLANET_LOCKED", -1), 0);
}

TEST_F(GameDataTest, WalletMovesToTheNewGalaxyUnitOnlyOnce) {
  // The calls below form a chain: each starts from the wallet and the stored money level that the
  // one before left, so their order matters.
  AllPlanetData r = AllPlanetData::NewRecord(1);
  r.atomNum = 1234567;
  // Entering galaxy 3 from money level 0 divides by 1000 once, not twice.
  EXPECT_TRUE(GameData::RescaleWalletForGalaxy(r, 3));
  // 1234567 / 1000 with the remainder dropped. Galaxy 3 uses money level 2, one less than its
  // number.
  EXPECT_EQ(r.atomNum, 1234);
  EXPECT_EQ(r.atomNumLevel, 2);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  // Going back to a lower galaxy, or re-entering, leaves the wallet alone.
  EXPECT_FALSE(GameData::RescaleWalletForGalaxy(r, 3));
  EXPECT_FALSE(GameData::RescaleWalletForGalaxy(r, 1));
  EXPECT_EQ(r.atomNum, 1234);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  // One galaxy further is one more division: 1234 / 1000 leaves 1, at level 3.
  EXPECT_TRUE(GameData::RescaleWalletForGalaxy(r, 4));
  EXPECT_EQ(r.atomNum, 1);
  EXPECT_EQ(r.atomNumLevel, 3);
}

TEST_F(GameDataTest, SinglePlanetRecordDefaultsAndSurvivesDamage) {
  // As with the main record, the first read also stores the default, and the exact text is checked
  // next.
  SinglePlanetEntity e = GameData::GetSinglePlanetData();
  EXPECT_EQ(Prefs().GetString("CURRENT_SINGLE_PLANET_DATA"),
            R"({"id":10001,"type":1,"name":"XYZ-123","canRename":0,"moneyNum":200,)"
            R"("grades":[0,0,0,0],"maxGrades":[300,300,300,300],"spritePath":"Sprites/SP1"})");
  EXPECT_EQ(e, SinglePlanetEntity::DefaultRecord());
  e.moneyNum = 999;
  e.grades = {1, 2, 3, 4};
  GameData::SaveSPData(e);
  EXPECT_EQ(GameData::GetSinglePlanetData(), e);
  Prefs().SetString("CURRENT_SINGLE_PLANET_DATA", "not json");
  // Unreadable text gives the default record, and the old text is kept under this record's own
  // backup key, apart from the main record's.
  EXPECT_EQ(GameData::GetSinglePlanetData(), SinglePlanetEntity::DefaultRecord());
  EXPECT_EQ(Prefs().GetString("CURRENT_SINGLE_PLANET_DATA_BACKUP"), "not json");
}

// A planet's maximum grade is the sum of its pieces. Galaxy 2, planet 6 has 10 + 701 + 622 + 777 =
// 2110, the seventh number of the second row, so editing one piece changes the maximum too.
TEST_F(GameDataTest, PieceTablesSumToTheMaximumGrades) {
  const std::vector<int> maxGrades[5] = {{2088, 2172, 2605, 2010, 1782, 1863, 3592, 2153, 2086},
                                         {5349, 1961, 2647, 2018, 2046, 2131, 2110, 2710},
                                         {6282, 2218, 2647, 2032, 1940, 1966, 2110, 2603},
                                         {2727, 1956, 2595, 2080, 2027, 1989, 1961, 2710},
                                         {1540, 1719, 2245, 1960, 1651, 1391, 2363, 1398, 1384}};
  for (int g = 1; g <= 5; ++g) {
    const std::vector<int>& expected = maxGrades[g - 1];
    // Runs to nine bodies even for rows of eight, so that the ninth reaches the fallback of a
    // single piece.
    for (int i = 0; i < 9; ++i) {
      std::span<const int> t = GameData::GetPlanetPiecesIn(g, i);
      // The first piece is 10 except for body 0 of galaxy 2, with 20, and of galaxy 3, with 30.
      int first = g == 2 && i == 0 ? 20 : (g == 3 && i == 0 ? 30 : 10);
      if (i < static_cast<int>(expected.size())) {
        EXPECT_EQ(GameData::GetPlanetGradeMaxIn(g, i), expected[static_cast<size_t>(i)])
            << "galaxy " << g << " planet " << i;
        EXPECT_EQ(t.front(), first) << "glow phase of galaxy " << g << " planet " << i;
        EXPECT_GE(t.size(), 4u);
      } else {
        // Galaxies 2 to 4 have 8 planets: the ninth is a single layer of 10.
        EXPECT_EQ(std::vector<int>(t.begin(), t.end()), std::vector<int>{10}) << g << " " << i;
      }
    }
  }
  // Galaxy 6 gives 10 for any of these indices, inside the range or out of it, so callers get a
  // usable maximum and not an error.
  for (int i : {-1, 0, 8, 9}) EXPECT_EQ(GameData::GetPlanetGradeMaxIn(6, i), 10) << i;
  EXPECT_EQ(GameData::GetPlanetGradeMaxIn(1, 9), 10);
  // The current-galaxy forms read the galaxy index.
  GameData::SetCurrentGalaxyIndex(2);
  EXPECT_EQ(GameData::GetPlanetPieces(8).size(), 1u);
  EXPECT_EQ(GameData::GetPlanetGradeMax(0), 5349);
  // The two iterators come from separate calls, so both spans must view the same lasting table; a
  // table built anew on each call would break this.
  EXPECT_EQ(
      std::vector<int>(GameData::GetPlanetPieces(6).begin(), GameData::GetPlanetPieces(6).end()),
      (std::vector<int>{10, 701, 622, 777}));
}

TEST_F(GameDataTest, ProductionAndPrices) {
  EXPECT_EQ(GameData::GetPlanetProduct(0, 1), 1);
  // Production is (index + 1) × grade: 4 × 100 = 400 here and 9 × 2086 = 18774 below. An index
  // outside 0 to 8 gives 1 whatever the grade.
  EXPECT_EQ(GameData::GetPlanetProduct(3, 100), 400);
  EXPECT_EQ(GameData::GetPlanetProduct(8, 2086), 18774);
  EXPECT_EQ(GameData::GetPlanetProduct(9, 500), 1);
  EXPECT_EQ(GameData::GetPlanetProduct(-1, 500), 1);

  // Body 0 in galaxy 1 costs its grade up to 609 and four times that from 610, so the price jumps
  // from 609 to 2440. In the other galaxies tried it costs four times from the start. Bodies 1 to
  // 8 have a fixed rate per grade, such as 24 for body 2, and an index outside 0 to 8 costs 0.
  struct PriceCase {
    int galaxy, index, grade, price;
  } cases[] = {
      {1, 0, 1, 1},      {1, 0, 609, 609}, {1, 0, 610, 2440}, {1, 0, 2087, 8348}, {2, 0, 1, 4},
      {5, 0, 609, 2436}, {6, 0, 1, 4},     {1, 1, 10, 100},   {1, 2, 10, 240},    {1, 3, 10, 400},
      {1, 4, 10, 500},   {1, 5, 10, 720},  {1, 6, 10, 840},   {1, 7, 10, 960},    {3, 8, 10, 1440},
      {1, 9, 10, 0},     {1, -1, 10, 0},
  };
  for (const PriceCase& c : cases)
    EXPECT_EQ(GameData::GetUpgradeMoneyIn(c.galaxy, c.index, c.grade), c.price)
        << "galaxy " << c.galaxy << " planet " << c.index << " grade " << c.grade;
  // The same body and grade are priced twice, with only the galaxy index changed between, to show
  // that the short form reads it: 609 × 4 = 2436, then 609.
  GameData::SetCurrentGalaxyIndex(2);
  EXPECT_EQ(GameData::GetUpgradeMoney(0, 609), 2436);
  GameData::SetCurrentGalaxyIndex(1);
  EXPECT_EQ(GameData::GetUpgradeMoney(0, 609), 609);
}

TEST_F(GameDataTest, ExperiencePerLevel) {
  // Levels are held to 0..100 before the formula, so −5 gives 250 and 9999 gives 500. INT_MAX × 5
  // would overflow an int, so the limit cannot be applied afterwards.
  struct {
    int level, ex;
  } cases[] = {{-5, 250}, {0, 250},   {1, 252},   {2, 255},    {3, 257},      {50, 375},
               {99, 497}, {100, 500}, {101, 500}, {9999, 500}, {INT_MAX, 500}};
  for (auto& c : cases) EXPECT_EQ(GameData::GetUpgradeLeveEx(c.level), c.ex) << c.level;
  // The product comes before the halving: level 3 gives 15 / 2 = 7 and so 257, while halving first
  // would give 255.
  for (int level = 0; level <= 100; ++level)
    EXPECT_EQ(GameData::GetUpgradeLeveEx(level), 250 + level * 5 / 2) << level;
}

}  // namespace
}  // namespace vel
