// The galaxy map on the real "MyGalaxy" scene: completion and locks from the saved record, the
// first-visit hand, the lock tip, entering a galaxy (money level, first-play flag, the scene it
// opens) and the guards against a second choice during the flight.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/galaxy/GalaxySystemControl.h"
#include "game/galaxy/GalaxyView.h"
#include "game/galaxy/SystemBtnItem.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/services/IAnalytics.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace vel {
namespace {

// `galaxy` is the furthest one reached and `planets` is its number of bodies. `lastMax` also marks
// its last body as complete.
AllPlanetData RecordWith(int galaxy, int planets, bool lastMax = false) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  r.planetList1.clear();
  for (int g = 1; g <= galaxy; ++g) {
    auto* list = r.PlanetList(g);
    list->clear();
    // Earlier galaxies complete, the given one with `planets` bodies.
    int count = g < galaxy ? (g == 1 ? 9 : 8) : planets;
    for (int i = 0; i < count; ++i) list->push_back(PlanetData{i, "", 1, false});
    // Only the last body gets the flag, and every grade stays at 1. That is enough because the
    // map's percentage depends on the number of bodies and on the last one being complete.
    if (g < galaxy || lastMax) list->back().isMaxGrade = true;
  }
  return r;
}

class GalaxyMapTest : public ::testing::Test {
 protected:
  GalaxyMapTest() : engine(Engine::Options{}, nullptr, nullptr) {
    Localization::SetLanguage("English");
  }
  // The record must be saved before the scene loads, since the map reads it as it starts. The
  // ASSERTs leave only this helper, not the test that called it.
  void Open(const AllPlanetData* record = nullptr) {
    if (record) GameData::SaveAllGameData(GameData::ToJsonText(*record));
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.RunFrames(2);
    // These pointers belong to the scene just loaded and must not be used once a flight has
    // replaced it.
    control = SceneManager::Find("MainContainer")->GetComponent<GalaxySystemControl>();
    ASSERT_NE(control, nullptr);
    view = control->GetGalaxyView();
    ASSERT_NE(view, nullptr);
  }
  // Rows are numbered from 1 like the galaxies. The result is null when the row has no node.
  SystemBtnItem* Row(int galaxy) {
    Node* n = view->galaxyList->RowNode(galaxy);
    return n ? n->GetComponent<SystemBtnItem>() : nullptr;
  }
  // False when the row is missing and also when its button does not accept the press.
  bool Click(int galaxy) {
    SystemBtnItem* row = Row(galaxy);
    return row && row->GetComponent<Button>()->Press();
  }
  Engine engine;
  GalaxySystemControl* control = nullptr;
  GalaxyView* view = nullptr;
};

TEST_F(GalaxyMapTest, NewPlayerSeesGalaxyOneOpenAtTenPercentAndTheHandAfterTwoSeconds) {
  Open();
  for (int g = 1; g <= 6; ++g) {
    SystemBtnItem* row = Row(g);
    ASSERT_NE(row, nullptr) << g;
    EXPECT_EQ(row->systemIndex, g);
    EXPECT_EQ(row->isLock, g != 1) << g;
    EXPECT_EQ(row->systemLvText->text, g == 1 ? "10%" : "0%") << g;
    EXPECT_EQ(row->lockObject->ActiveSelf(), g != 1) << g;
  }
  EXPECT_EQ(Row(1)->systemNameText->text, "Milky Way");
  EXPECT_NEAR(Row(1)->systemLVProgress->fillAmount, 0.1f, 1e-6f);
  EXPECT_TRUE(view->titleTextGo->GetNode()->ActiveSelf());
  EXPECT_FALSE(view->topViewGo->ActiveSelf()) << "no top bar on a first visit";
  // The view entered in the first frame; the hand shows 2 s later.
  engine.Advance(1.9);
  EXPECT_FALSE(view->tutorHand->ActiveSelf());
  engine.Advance(0.2);
  EXPECT_TRUE(view->tutorHand->ActiveSelf());
}

TEST(GalaxyViewPercent, CompletionAndLocksFromTheRecord) {
  // Each body is worth 10 percent in galaxy 1 and 11 in the others listed here, so 8 bodies give
  // 80 or 88. Only a complete last body gives 100. The next galaxy opens above 80, which is why 80
  // still locks it and 88 does not.
  struct Case {
    int galaxy, planets;
    bool lastMax;
    int percent;
    bool nextLocked;
  } cases[] = {
      {1, 1, false, 10, true},  {1, 8, false, 80, true}, {1, 9, false, 90, false},
      {1, 9, true, 100, false}, {2, 7, false, 77, true}, {2, 8, false, 88, false},
      {3, 8, true, 100, false}, {4, 3, false, 33, true},
  };
  for (const Case& c : cases) {
    AllPlanetData r = RecordWith(c.galaxy, c.planets, c.lastMax);
    std::array<int, 6> percents{};
    // The array starts at 0 for galaxy 1, hence the g - 1. It is filled for all six because the
    // lock of one galaxy is judged from the percentages of the others.
    for (int g = 1; g <= 6; ++g) percents[static_cast<size_t>(g - 1)] = GalaxyView::PercentOf(r, g);
    EXPECT_EQ(percents[static_cast<size_t>(c.galaxy - 1)], c.percent)
        << "galaxy " << c.galaxy << " with " << c.planets;
    EXPECT_EQ(GalaxyView::IsLocked(percents, c.galaxy + 1), c.nextLocked)
        << "galaxy " << c.galaxy + 1 << " after " << c.planets;
  }
  EXPECT_EQ(GalaxyView::PercentOf(RecordWith(5, 8, true), 5), 0) << "galaxies 5 and 6 keep 0";
}

TEST_F(GalaxyMapTest, OrionUnlockedAbove80) {
  Open();
  // Index 2 is galaxy 3. Exactly 80 is not enough.
  view->percentArray[2] = 80;
  EXPECT_FALSE(view->IfOrionGalaxyUnlocked());
  view->percentArray[2] = 88;
  EXPECT_TRUE(view->IfOrionGalaxyUnlocked());
}

TEST_F(GalaxyMapTest, LockedGalaxyTipNamesTheGalaxyBeforeAndFadesOut) {
  Open();
  ASSERT_TRUE(Click(3));
  Text* tip = view->lockTipText.Get();
  EXPECT_TRUE(tip->GetNode()->ActiveSelf());
  EXPECT_NE(tip->text.find("Andromeda"), std::string::npos) << tip->text;
  // The tip starts faint and grows stronger: its alpha is 0x33 on the tap and 0xAA by 0.6 s.
  EXPECT_NEAR(tip->color.a, 0x33 / 255.0f, 1e-3f);
  engine.Advance(0.6);
  EXPECT_NEAR(tip->color.a, 0xAA / 255.0f, 1e-3f);
  ASSERT_TRUE(Click(2));
  EXPECT_NE(tip->text.find("Milky Way"), std::string::npos) << tip->text;
  // This is 2.0 s after the first tap but only 1.4 s after the second. A tip still running on the
  // first tap's time would be gone, since it lasts less than 1.6 s.
  engine.Advance(1.4);
  EXPECT_TRUE(tip->GetNode()->ActiveSelf()) << "the second tap restarted the tip";
  engine.Advance(0.2);
  EXPECT_FALSE(tip->GetNode()->ActiveSelf());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGalaxy");
  EXPECT_TRUE(Constants::IsFirstPlay()) << "a locked galaxy changes nothing";
}

TEST_F(GalaxyMapTest, GalaxySixNeverReacts) {
  AllPlanetData all = RecordWith(5, 8, true);
  Open(&all);
  // Fills the row again with galaxy 6 before the click, so that its current state is what gets
  // tested.
  view->ScrollChange(*Row(6)->GetNode(), 6);
  ASSERT_TRUE(Click(6));
  // Other locked rows answer a click with the tip. This one shows no tip and starts no flight,
  // although its button accepts the press.
  EXPECT_FALSE(view->lockTipText->GetNode()->ActiveSelf());
  EXPECT_FALSE(control->IsTransiting());
}

TEST_F(GalaxyMapTest, FirstChoiceClearsTheFlagAndOpensTheBigBangOnceAfterTheFlight) {
  Open();
  struct Clicks : IAnalytics {
    std::vector<std::string> galaxies;
    void LogGalaxyItemClick(const std::string& galaxyName) override {
      galaxies.push_back(galaxyName);
    }
  } analytics;
  // Puts the recording object in place for this test only. It is declared after `analytics`, so it
  // is withdrawn before that object is destroyed.
  ScopedService<IAnalytics> provided(analytics);
  LogCapture log;
  ASSERT_TRUE(Click(1));
  EXPECT_FALSE(Constants::IsFirstPlay());
  // The name passed to analytics is the galaxy's number as text.
  EXPECT_EQ(analytics.galaxies, std::vector<std::string>{"1"});
  EXPECT_FALSE(Row(1)->GetComponent<Button>()->interactable);
  EXPECT_FALSE(view->topViewGo->ActiveSelf());
  EXPECT_FALSE(view->titleTextGo->GetNode()->ActiveSelf());
  // A second choice during the flight starts nothing.
  control->LoadScene("MyGame", 2);
  EXPECT_TRUE(log.Contains("already flying"));
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 1);
  engine.Advance(4.0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGalaxy") << "the flight is still on";
  // 12 s in all, which is past the end of the flight. A first play leads to "MyLoading", a later
  // one to "MyGame".
  engine.Advance(8.0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyLoading");
}

TEST_F(GalaxyMapTest, LaterChoiceOpensTheMainScene) {
  // Must come before Open, because the view chooses between the title and the top bar when it
  // enters.
  Constants::NoFirstPlay();
  Open();
  EXPECT_TRUE(view->topViewGo->ActiveSelf());
  EXPECT_FALSE(view->titleTextGo->GetNode()->ActiveSelf());
  ASSERT_TRUE(Click(1));
  engine.Advance(12.0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGame");
}

TEST_F(GalaxyMapTest, EnteringGalaxyThreeRaisesTheMoneyLevelAndDividesTheAtomsOnce) {
  Constants::NoFirstPlay();
  // Eight bodies in galaxy 2 make 88 percent, which is enough to open galaxy 3.
  AllPlanetData r = RecordWith(2, 8);
  r.atomNum = 123456789;
  Open(&r);
  ASSERT_FALSE(Row(3)->isLock);
  ASSERT_TRUE(Click(3));
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 3);
  // Read back from the saved record with no frame run since the click, so the change is stored
  // before the flight begins.
  AllPlanetData after = GameData::GetAllGameData();
  // 123456789 / 1000 = 123456 with the remainder dropped. The atoms are divided a single time for
  // this entry, and atomNumLevel rises by one to match.
  EXPECT_EQ(after.atomNum, 123456);
  EXPECT_EQ(after.atomNumLevel, r.atomNumLevel + 1);
}

TEST_F(GalaxyMapTest, EnteringGalaxyOneNeverChangesTheMoneyLevel) {
  Constants::NoFirstPlay();
  // Level 2 is above what galaxy 1 needs. Going back must not lower it, or the atoms would be read
  // in the wrong unit.
  GameData::SetMoneyNumLevel(2);
  AllPlanetData r = RecordWith(2, 8);
  r.atomNum = 5000;
  Open(&r);
  ASSERT_TRUE(Click(1));
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  EXPECT_EQ(GameData::GetAllGameData().atomNum, 5000);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 1);
}

TEST_F(GalaxyMapTest, LoadProgressEasesWithoutPassingItsTargetOnALongFrame) {
  Open();
  control->loadingValue = 0;
  // The step is the gap times the frame time, here 1 * 5, which would overshoot to 5 if it were
  // not held at the target.
  control->StepLoadingValue(5.0f, 0.95f);  // a five-second frame once the load is ready
  EXPECT_EQ(control->targetValue, 1.0f) << "0.9 counts as ready";
  EXPECT_EQ(control->loadingValue, 1.0f);
  control->loadingValue = 0;
  control->StepLoadingValue(0.02f, 0.5f);
  EXPECT_NEAR(control->loadingValue, 0.01f, 1e-6f) << "a fiftieth of the gap at speed 1";
  // The value stands at 0.01, so the gap is 0.0055. That is below 0.01, and the value jumps
  // straight to the target instead of creeping towards it.
  control->StepLoadingValue(0.02f, 0.0155f);
  EXPECT_EQ(control->loadingValue, 0.0155f) << "snaps within 0.01";
}

}  // namespace
}  // namespace vel
