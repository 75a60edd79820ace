// The production loop in the real main scene: the fresh-install timeline, boosted payments,
// production in a revisited galaxy, upgrade steps and their refusals, unlock limits, the wallet's
// overflow rule and the save points.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/GameDataManager.h"
#include "game/progress/GameData.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

using GameDataManagerTest = MyGameTest;

TEST_F(GameDataManagerTest, FreshInstallEarnsAndFillsTheFirstLevel) {
  Load();
  GameDataManager& m = Manager();
  EXPECT_EQ(m.nowAllPlanetData.atomNum, 100);
  EXPECT_EQ(m.nowAllPlanetData.level, 1);
  ASSERT_EQ(m.CurrentPlanetList()->size(), 1u);
  EXPECT_EQ(Planet(0).Name, "Sun");
  EXPECT_EQ(m.GetAllAtomProduct(), 1);

  // Step k of the loop comes k * 0.2 s after its start: 251 steps by 50.4 s of play, with a
  // payment of one atom on every fifth.
  engine.Advance(50.4 - 0.02);
  EXPECT_EQ(m.nowAllPlanetData.ex, 251);
  EXPECT_EQ(m.nowAllPlanetData.atomNum, 150);
  EXPECT_EQ(canvas->atomText, 150);
  EXPECT_FLOAT_EQ(canvas->levelFill, 251.0f / 252.0f);
  EXPECT_EQ(canvas->levelUpShown, 0);

  engine.RunFrames(10);  // step 252: level 1 needs 252 experience
  EXPECT_EQ(canvas->levelUpShown, 1);
  EXPECT_EQ(m.nowAllPlanetData.ex, 251) << "experience stops one short until the level-up";
  engine.Advance(1.0);
  EXPECT_EQ(canvas->levelUpShown, 6);
  EXPECT_EQ(m.nowAllPlanetData.ex, 251);

  m.UpgradeLevel();
  EXPECT_EQ(m.nowAllPlanetData.level, 2);
  EXPECT_EQ(m.nowAllPlanetData.ex, 0);
}

TEST_F(GameDataManagerTest, LevelCapRefusesWithTheGameLine) {
  Load();
  Manager().nowAllPlanetData.level = GameData::LevelMax - 1;
  Manager().nowAllPlanetData.ex = 7;
  Manager().UpgradeLevel();
  EXPECT_EQ(Manager().nowAllPlanetData.level, GameData::LevelMax - 1);
  EXPECT_EQ(Manager().nowAllPlanetData.ex, 7);
  EXPECT_TRUE(log.Contains("升级失败，已经最大等级"));
}

TEST_F(GameDataManagerTest, BoostedPaymentRoundsUpEachSecond) {
  StoreRecord(1, 0, 0, {{7}});  // the Sun at grade 7 makes 7 a second
  Load();
  Manager().moneyBonusMulti = 3.4f;
  engine.Advance(1.0);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 24);  // ceil(23.8)
  engine.Advance(1.0);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 48);
}

TEST_F(GameDataManagerTest, RevisitedGalaxyProducesInTheWalletsLargerUnit) {
  // Money level 1 back in galaxy 1: 1000 + 2 * 2000 = 5000 a second in galaxy units.
  StoreRecord(1, 1, 0, {{1000}, {2000}});
  Load();
  EXPECT_EQ(Manager().GetAllAtomProduct(), 5);
  EXPECT_EQ(canvas->productText, -1) << "set before the screen's stand-in was attached";
  engine.Advance(1.0);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 5);
}

TEST_F(GameDataManagerTest, LastUpgradeStopsAtTheMaximumGrade) {
  // The Sun of galaxy 1 completes at 2088; 7 pieces to go with the x10 panel.
  StoreRecord(1, 0, 1000000, {{2081}});
  Load();
  GameDataManager& m = Manager();
  Roster().SetPanelAddNum(10);
  int before = m.nowAllPlanetData.atomNum;
  ASSERT_TRUE(m.UpdatePlanetGradeAt(0));
  EXPECT_EQ(Planet(0).grade, 2088);
  EXPECT_TRUE(Planet(0).isMaxGrade);
  EXPECT_EQ(models[0]->added, std::vector<int>{7});
  EXPECT_EQ(services->ticks, std::vector<ImpactFeedback>{ImpactFeedback::Heavy})
      << "the tick follows the 7 pieces applied";
  EXPECT_EQ(Stored().planetList1[0].grade, 2088) << "an upgrade saves the record";

  EXPECT_FALSE(m.UpdatePlanetGradeAt(0));
  EXPECT_EQ(Planet(0).grade, 2088);
  EXPECT_EQ(models[0]->added.size(), 1u);
  EXPECT_EQ(m.nowAllPlanetData.atomNum, before) << "the manager itself never charges";
}

TEST_F(GameDataManagerTest, TheStoredRecordOfAnUpgradeHoldsTheGradeAndThePaidWallet) {
  // A kill right after the press leaves the stored record: it must not hold the new grade with
  // the old wallet (a free upgrade).
  StoreRecord(1, 0, 64123088, {{1201}});
  Load();
  Roster().SetPanelAddNum(100);
  GameDataManager& m = Manager();
  int price = m.GetUpgradeMoneyAtIndex(0);
  ASSERT_GT(price, 0);
  ASSERT_TRUE(m.UpdatePlanetGradeAt(0, price));
  AllPlanetData stored = Stored();
  EXPECT_EQ(stored.planetList1[0].grade, 1301);
  EXPECT_EQ(stored.atomNum, 64123088 - price);
  EXPECT_EQ(m.nowAllPlanetData.atomNum, 64123088 - price);
}

TEST_F(GameDataManagerTest, PricesFollowThePanelAndTheDoubledGalaxies) {
  struct Case {
    int galaxy, grade, panel, expected;
  } cases[] = {
      {1, 609, 1, 609},               // the cheap first Sun
      {1, 610, 1, 2440},              // 4 x grade from 610 on
      {1, 1, 10, (1 + 11) * 10 / 2},  // end points of ten single prices
      {1, 1, 100, (1 + 101) * 100 / 2},
      {2, 1, 1, 4},
      {3, 1, 1, 8},  // galaxies 3 and 4 cost double
      {4, 5, 10, 2 * (4 * 5 + 4 * 15) * 10 / 2},
      {5, 5, 1, 20},
  };
  for (const Case& c : cases) {
    StoreRecord(c.galaxy, c.galaxy - 1, 0, {{c.grade}});
    Load();
    Roster().SetPanelAddNum(c.panel);
    EXPECT_EQ(Manager().GetUpgradeMoneyAtIndex(0), c.expected)
        << "galaxy " << c.galaxy << " grade " << c.grade << " x" << c.panel;
  }
}

TEST_F(GameDataManagerTest, UpgradeWaitsForALoadingModel) {
  StoreRecord(1, 0, 1000, {{5}});
  Load();
  models[0]->waiting = true;
  EXPECT_FALSE(Manager().UpdatePlanetGradeAt(0));
  EXPECT_EQ(Planet(0).grade, 5);
  EXPECT_TRUE(models[0]->added.empty());
  EXPECT_EQ(Stored().planetList1[0].grade, 5);
  models[0]->waiting = false;
  EXPECT_TRUE(Manager().UpdatePlanetGradeAt(0));
  EXPECT_EQ(Planet(0).grade, 6);
}

TEST_F(GameDataManagerTest, UnlockLimitsPerGalaxy) {
  // Galaxies 1 and 5 hold nine planets, the others eight; a planet only follows the last one.
  struct Case {
    int galaxy, planets, unlock;
    bool allowed;
  } cases[] = {
      {1, 8, 8, true},  {5, 8, 8, true}, {2, 8, 8, false}, {3, 8, 8, false}, {4, 8, 8, false},
      {6, 8, 8, false}, {2, 7, 7, true}, {1, 9, 9, false}, {1, 2, 4, false}, {1, 2, 1, false},
  };
  for (const Case& c : cases) {
    StoreRecord(c.galaxy, c.galaxy - 1, 0, std::vector<SavedPlanet>(c.planets));
    Load();
    camera->flights.clear();
    Manager().AddNewPlanetData(c.unlock);
    size_t expected = static_cast<size_t>(c.planets) + (c.allowed ? 1 : 0);
    EXPECT_EQ(Manager().CurrentPlanetList()->size(), expected)
        << "galaxy " << c.galaxy << " unlocking " << c.unlock;
    if (c.allowed) {
      EXPECT_EQ(Planet(c.unlock).index, c.unlock);
      EXPECT_EQ(Planet(c.unlock).grade, 1);
      ASSERT_EQ(camera->flights.size(), 1u);
      EXPECT_EQ(camera->flights[0], std::make_pair(c.unlock, true));
    }
  }
}

TEST_F(GameDataManagerTest, WalletOverflowStopsBelowTheLargestInt) {
  StoreRecord(1, 0, 2147483000, {{1}});
  Load();
  Manager().AddAtom(1000);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 2147483646);
  Manager().AddAtom(1);  // the largest int itself is still in range
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 2147483647);
  Manager().AddAtom(1);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 2147483646);

  // A boosted payment past the range lands on the same value.
  Manager().nowAllPlanetData.atomNum = 2147483000;
  Planet(0).grade = 2000000000;
  Manager().moneyBonusMulti = 3.4f;
  engine.Advance(1.0);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 2147483646);

  // Spending and a deduction below zero never wrap into a fortune.
  Manager().ReduceAtomCount(2147483646);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 0);
  Manager().AddAtom(-5);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 0);
  EXPECT_TRUE(Manager().CheckAtomEnough(0));
  EXPECT_FALSE(Manager().CheckAtomEnough(1));
}

TEST_F(GameDataManagerTest, SavePointsAndAResetThatStands) {
  StoreRecord(1, 0, 500, {{3}});
  Load();
  Manager().nowAllPlanetData.atomNum = 777;
  EXPECT_EQ(Stored().atomNum, 500) << "the stored text lags the live record";

  engine.SendAppPause(true);
  EXPECT_EQ(Stored().atomNum, 777);
  engine.SendAppPause(false);

  Manager().nowAllPlanetData.atomNum = 888;
  engine.SendAppQuit();
  EXPECT_EQ(Stored().atomNum, 888);

  Manager().nowAllPlanetData.atomNum = 999;
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(1);
  EXPECT_EQ(Stored().atomNum, 999) << "leaving the scene saves";
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 999) << "and the next scene reads it back";
}

TEST_F(GameDataManagerTest, UniverseResetBeforeLeavingIsNotOverwritten) {
  StoreRecord(3, 2, 12345, {{50}, {9}});
  Load();
  GameData::ResetAllData();
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(1);
  // The scene that follows starts the new universe: a fresh record in galaxy 1.
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 100);
  EXPECT_EQ(Manager().nowAllPlanetData.galaxyLevel, 2);
  ASSERT_EQ(Manager().CurrentPlanetList()->size(), 1u);
  EXPECT_TRUE(Stored().planetList3.empty());
}

TEST_F(GameDataManagerTest, AchievementsAreSavedForTheGalaxyTheyWereLoadedFor) {
  StoreRecord(2, 1, 10000000, std::vector<SavedPlanet>(8, SavedPlanet{1}));
  Load();
  ServicesProbe* probe = services;
  engine.SendAppPause(true);
  EXPECT_EQ(probe->achievementsSaved, std::vector<int>{1});
  // Leaving for galaxy 3 saves galaxy 2's achievements under galaxy 2, not under the new index.
  Node* keep = Node::Create("Keep");
  DontDestroyOnLoad(keep);
  ServicesProbe* lasting = keep->AddComponent<ServicesProbe>();
  GameData::SetCurrentGalaxyIndex(3);
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(1);
  EXPECT_EQ(lasting->achievementsSaved, std::vector<int>{1});
  EXPECT_EQ(lasting->achievementsLoaded, std::vector<int>{2});
}

}  // namespace
}  // namespace vel::test
