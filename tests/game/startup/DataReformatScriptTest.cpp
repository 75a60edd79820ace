// The save-format gate: first play, the once-per-code store, and the pass that writes nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/startup/DataReformatScript.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

// Starts the gate as a component in an otherwise empty scene. The tests look only at what it
// leaves in the preferences and the log.
class DataReformatScriptTest : public ::testing::Test {
 protected:
  Engine engine{{}, nullptr, nullptr};
  LogCapture log;
  DataReformatScript* StartGate(int targetCode = 1) {
    auto* gate = Node::Create("Gate")->AddComponent<DataReformatScript>();
    // The code is set before the frame in which the gate first runs, so the gate compares against
    // this value and not its default.
    gate->targetCode = targetCode;
    engine.RunFrames(1);
    return gate;
  }
};

TEST_F(DataReformatScriptTest, FirstPlayLeavesEverythingAlone) {
  StartGate();
  EXPECT_FALSE(Prefs().HasKey("LAST_DATA_REFORMAT_CODE"));
  EXPECT_FALSE(Prefs().HasKey("ALL_GAME_DATA"));
  EXPECT_FALSE(log.Contains("ReformatData"));
}

TEST_F(DataReformatScriptTest, LaterStartStoresTheCodeOnceAndWritesNoRecord) {
  // Marks the player as a returning one; without this the gate would take the first-play path and
  // store no code.
  Constants::NoFirstPlay();
  StartGate();
  EXPECT_EQ(Prefs().GetInt("LAST_DATA_REFORMAT_CODE"), 1);
  EXPECT_TRUE(log.Contains("ReformatData"));
  EXPECT_FALSE(Prefs().HasKey("ALL_GAME_DATA")) << "a player without a record gets none here";
  // Clearing the log makes the next check speak for the second gate alone.
  log.Clear();
  StartGate();
  EXPECT_FALSE(log.Contains("ReformatData")) << "the code is already applied";
  // A build with a higher code runs again.
  StartGate(2);
  EXPECT_EQ(DataReformatScript::GetDataFormatCode(), 2);
  EXPECT_TRUE(log.Contains("ReformatData"));
}

TEST_F(DataReformatScriptTest, PassOneLeavesTheSavedRecordAsItWas) {
  Constants::NoFirstPlay();
  // All nine planets are complete, including the three that the grade raise can touch. If the gate
  // saved raised grades, the stored text would differ.
  AllPlanetData r = AllPlanetData::NewRecord(1);
  for (int i = 0; i < 9; ++i)
    r.planetList1.push_back(
        {i, GameData::PLANETS_NAME[i], GameData::GetPlanetGradeMaxIn(1, i), true});
  GameData::SaveDataWhenLeave(r);
  std::string before = Prefs().GetString("ALL_GAME_DATA");
  StartGate();
  EXPECT_EQ(Prefs().GetString("ALL_GAME_DATA"), before);
}

TEST_F(DataReformatScriptTest, PassOneRaisesCompleteJupiterUranusAndNeptune) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  // Each grade is distinct, so a raise on the wrong planet shows up. Only entry 7 is incomplete.
  for (int i = 0; i < 9; ++i)
    r.planetList1.push_back({i, GameData::PLANETS_NAME[i], 100 + i, i != 7});
  // This entry would qualify in the first list, so its unchanged grade proves that the second list
  // is left alone.
  r.planetList2.push_back({5, "Jupiter", 50, true});
  DataReformatScript::ApplyFormatPass1(r);
  for (int i = 0; i < 9; ++i) {
    // Entry 5 goes from 105 to 1968 and entry 8 from 108 to 2194, while entry 7 stays at 107
    // because it is incomplete.
    int expected = 100 + i;
    if (i == 5) expected += 1863;  // Jupiter, complete
    if (i == 8) expected += 2086;  // Neptune, complete; Uranus (7) is not
    EXPECT_EQ(r.planetList1[static_cast<size_t>(i)].grade, expected) << i;
  }
  EXPECT_EQ(r.planetList2[0].grade, 50) << "only the first galaxy";
  // A list with one planet has no entries 5, 7 or 8. The pass must cope with that and leave the
  // planet as it is.
  AllPlanetData shortList = AllPlanetData::NewRecord(1);
  shortList.planetList1.push_back({0, "Sun", 1, true});
  DataReformatScript::ApplyFormatPass1(shortList);
  EXPECT_EQ(shortList.planetList1[0].grade, 1);
}

}  // namespace
}  // namespace vel
