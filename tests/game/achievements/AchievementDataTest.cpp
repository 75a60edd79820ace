// The galaxy achievement tables: definitions when nothing is saved, the merge (order kept, new
// keys appended, changed definitions taken, removed keys dropped), the level-by-level claims,
// the red dot, unreadable saves, unknown keys, and saves that stay with their own galaxy.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementDefinitions.h"
#include "game/progress/SaveNotices.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {
namespace {

// The target argument fills both targetNumber and levelAddTarget, and the fields not set here keep
// their AchData defaults, so a fresh definition carries no progress of its own.
AchData Def(int maxLevel, int reward, int target = 1) {
  AchData a;
  a.maxLevel = maxLevel;
  a.rewardNumber = reward;
  a.targetNumber = target;
  a.levelAddTarget = target;
  return a;
}

class AchievementDataTest : public ::testing::Test {
 protected:
  // The reference is bound to one process-wide table, not a copy per test, so each test calls
  // InitData before it reads allAchDic. The engine is declared first and so exists before
  // GetInstance runs.
  AchievementDataTest()
      : engine(Engine::Options{}, nullptr, nullptr), data(AchievementData::GetInstance()) {}
  // Lists the keys in the table's own iteration order, so comparing two results checks the order
  // as well as the contents.
  std::vector<std::string> Keys(const AchTable& t) {
    std::vector<std::string> k;
    for (auto& [key, v] : t) k.push_back(key);
    return k;
  }
  Engine engine;
  AchievementData& data;
};

TEST_F(AchievementDataTest, NoSavedDataGivesTheDefinitionsAndTheFirstSaveWritesGalaxyKey) {
  EXPECT_EQ(&Services::Get<IAchievementStore>(), &data) << "the process-wide table is the store";
  data.InitData(0);
  ASSERT_EQ(data.LoadedId(), 0);
  EXPECT_EQ(Keys(data.allAchDic),
            (std::vector<std::string>{"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                      "Saturn", "Uranus", "Neptune"}));
  EXPECT_EQ(data.allAchDic.at("Saturn").maxLevel, 7) << "one level per layer";
  // Ids count from 0 and preference keys from 1, so id 0 belongs to GALAXY1. Loading with nothing
  // saved writes nothing; the text appears only after SaveAchData.
  EXPECT_EQ(Prefs().GetString("GALAXY1"), "");
  data.SaveAchData(0);
  auto saved = AchievementData::FromText(Prefs().GetString("GALAXY1"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(Keys(*saved), Keys(data.allAchDic));
  data.InitData(1);
  EXPECT_EQ(data.allAchDic.begin()->first, "Castor") << "keys are the body node names";
  data.InitData(5);
  EXPECT_TRUE(data.allAchDic.empty()) << "galaxy 6 has no bodies";
}

TEST_F(AchievementDataTest, MergeKeepsSavedOrderAppendsNewTakesDefinitionsDropsRemoved) {
  AchTable saved;
  AchData progress = Def(2, 5);
  progress.level = 2;
  progress.progressNumber = 1;
  // Saved order is B, Gone, A and definition order is A, B, New, so the result tells whose order
  // wins: B and A stay as saved, Gone drops out, and New goes to the end.
  saved.emplace("B", AchData(progress));
  saved.emplace("Gone", Def(1, 1));
  saved.emplace("A", Def(2, 5));
  AchTable defs;
  defs.emplace("A", Def(4, 9));
  defs.emplace("B", Def(3, 7));
  defs.emplace("New", Def(1, 2));
  AchTable merged = AchievementData::Merge(saved, defs);
  EXPECT_EQ(Keys(merged), (std::vector<std::string>{"B", "A", "New"}));
  EXPECT_EQ(merged.at("B").level, 2) << "the player's level stays";
  EXPECT_EQ(merged.at("B").progressNumber, 1);
  EXPECT_EQ(merged.at("B").maxLevel, 3) << "the definition's level count";
  EXPECT_EQ(merged.at("B").rewardNumber, 7) << "the definition's reward";
  // Through the store: the saved order comes back from the preference text.
  Prefs().SetString("GALAXY1", AchievementData::ToText(saved));
  data.InitData(0);
  // None of B, Gone and A is a body of this galaxy, so all nine rows come from the definitions.
  EXPECT_EQ(Keys(data.allAchDic).size(), 9u) << "saved keys the galaxy lacks are dropped";
}

TEST_F(AchievementDataTest, ThreeLevelsTwoLayersClaimLevelOneThenTwoNotThree) {
  data.InitData(0);
  // A reference into the table: assigning through it replaces the row in place, and the checks
  // below see what the store changes. InitData is not called again while it is in use.
  AchData& sun = data.allAchDic.at("Sun");
  sun = Def(3, 5);
  EXPECT_TRUE(data.SetProgress("Sun", 1)) << "the first layer makes level 1 claimable";
  // False means only that the level was claimable already; the amount still counts, giving 1 + 1 =
  // 2. Each claim spends the target of 1, leaving 1 and then 0, which is why two claims succeed in
  // a row.
  EXPECT_FALSE(data.SetProgress("Sun", 1));
  EXPECT_TRUE(data.AchIsReceive());
  ASSERT_TRUE(data.ReceiveReward("Sun"));
  EXPECT_EQ(sun.level, 2);
  EXPECT_EQ(sun.progressNumber, 1);
  EXPECT_TRUE(sun.isGet) << "level 2 is claimable with the second layer";
  ASSERT_TRUE(data.ReceiveReward("Sun"));
  EXPECT_EQ(sun.level, 3);
  EXPECT_EQ(sun.progressNumber, 0);
  EXPECT_FALSE(sun.isGet);
  EXPECT_FALSE(data.ReceiveReward("Sun")) << "nothing to claim at level 3";
  EXPECT_FALSE(data.AchIsReceive()) << "the red dot goes out";
  data.SetProgress("Sun", 1);
  // Claiming at level 3 of 3 sets isMaxLevel, which closes the row to further progress.
  ASSERT_TRUE(data.ReceiveReward("Sun"));
  EXPECT_TRUE(sun.isMaxLevel);
  EXPECT_FALSE(data.SetProgress("Sun", 1)) << "a finished achievement ignores progress";
}

TEST_F(AchievementDataTest, ALevelTargetAboveOneIsNotClaimableBelowIt) {
  data.InitData(0);
  AchData& a = data.allAchDic.at("Mars");
  a = Def(3, 5, 2);
  // Progress of 2 meets the target of 2 and the claim spends all of it, so level 2 starts again
  // from 0.
  data.SetProgress("Mars", 2);
  ASSERT_TRUE(data.ReceiveReward("Mars"));
  EXPECT_EQ(a.progressNumber, 0);
  EXPECT_FALSE(a.isGet);
  data.SetProgress("Mars", 1);
  EXPECT_FALSE(a.isGet) << "1 of 2";
  EXPECT_FALSE(data.AchIsReceive());
  AchData zero = Def(1, 1, 0);
  EXPECT_EQ(zero.ProgressFill(), 1.0f) << "a target of 0 divides nothing";
}

TEST_F(AchievementDataTest, UnknownKeysAreALogLineAndFalse) {
  data.InitData(0);
  LogCapture log;
  EXPECT_FALSE(data.SetProgress("Pluto", 1));
  EXPECT_FALSE(data.ReceiveReward("Pluto"));
  EXPECT_TRUE(log.Contains("Pluto"));
}

TEST_F(AchievementDataTest, UnreadableSavedTextIsKeptAsideAndTheDefinitionsStand) {
  LogCapture log;
  Prefs().SetString("GALAXY1", "{not json");
  data.InitData(0);
  EXPECT_EQ(data.allAchDic.size(), 9u);
  EXPECT_EQ(Prefs().GetString("GALAXY1_BACKUP"), "{not json");
  // Unlike a load with nothing saved, recovery also rewrites GALAXY1, so readable text replaces
  // the damaged one.
  EXPECT_TRUE(AchievementData::FromText(Prefs().GetString("GALAXY1")).has_value());
  // A second damage keeps its own copy, and each is told to the player.
  Prefs().SetString("GALAXY1", "{still not json");
  data.InitData(0);
  EXPECT_EQ(Prefs().GetString("GALAXY1_BACKUP"), "{not json");
  EXPECT_EQ(Prefs().GetString("GALAXY1_BACKUP_2"), "{still not json");
  std::vector<SaveNotices::Notice> told = SaveNotices::TakePending();
  // Searched for rather than compared whole, because the first damage raised a notice too.
  EXPECT_NE(std::find(told.begin(), told.end(),
                      SaveNotices::Notice{SaveNotices::Kind::kRecordKept, "GALAXY1_BACKUP_2"}),
            told.end());
  // Notices are shared by the whole process, so they are cleared for the tests that follow.
  SaveNotices::Reset();
}

TEST_F(AchievementDataTest, AGalaxyChangeSavesEachTableUnderItsOwnKey) {
  data.InitData(0);
  data.SetProgress("Earth", 1);
  // Saving has to come before InitData(1), which replaces the loaded table and with it Earth's
  // progress.
  data.SaveAchData(0);
  data.InitData(1);
  data.SaveAchData(0);  // a late save for the galaxy left must not write galaxy 2's table
  auto g1 = AchievementData::FromText(Prefs().GetString("GALAXY1"));
  ASSERT_TRUE(g1);
  EXPECT_EQ(g1->at("Earth").progressNumber, 1);
  data.SaveAchData(1);
  auto g2 = AchievementData::FromText(Prefs().GetString("GALAXY2"));
  ASSERT_TRUE(g2);
  // Eight rows, against nine in the first galaxy, show that the second galaxy's table was written.
  EXPECT_EQ(g2->size(), 8u);
  data.InitData(9);
  // An id with no galaxy leaves -1 as the loaded id.
  EXPECT_EQ(data.LoadedId(), -1);
  EXPECT_TRUE(data.allAchDic.empty()) << "no table of the previous galaxy is left behind";
}

}  // namespace
}  // namespace vel
