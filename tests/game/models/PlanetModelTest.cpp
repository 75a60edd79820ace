// The layered body models in the real main scene, driven through the production loop's upgrade:
// the glow and layer timeline of one planet with its reports, a large step across a layer end,
// reloads (mid-layer, at a layer's end, finished), the loading flag that refuses upgrades, and
// the twin sun's odd layer ending on model B.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/achievements/IAchievementStore.h"
#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/MainGameController.h"
#include "game/models/BodyLook.h"
#include "game/models/ModelFactory.h"
#include "game/models/NormalPlanet.h"
#include "game/models/Sun_Double_Script.h"
#include "game/models/Sun_Three_Script.h"
#include "game/progress/GameData.h"
#include "game/services/IAnalytics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel::test {
namespace {

// Every report a body makes, in order.
struct Reports : IMainCamera, IAchievementStore, IAnalytics, IMainCanvas {
  // One list serves all four interfaces, so a test can check the order of reports across services,
  // not only within one.
  std::vector<std::string> events;
  // Sum of the amounts passed to SetProgress. The event text leaves the amount out, so tests check
  // the total here.
  int progress = 0;
  void StartDoneLayer(int layer, bool ads) override {
    events.push_back("DoneLayer " + std::to_string(layer) + (ads ? " ads" : ""));
  }
  void StartFinishView(int index) override { events.push_back("Finish " + std::to_string(index)); }
  bool SetProgress(const std::string& key, int p) override {
    progress += p;
    events.push_back("Progress " + key);
    return false;
  }
  void FinishLevel(const std::string& id) override { events.push_back("FinishLevel " + id); }
  void SetAchieveRedpoint(bool) override {}
  // A match must begin at position 0 and may run on. "Finish 1" therefore does not count
  // "FinishLevel Mercury", while "DoneLayer 3" counts the report with or without " ads".
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
};

// Runs the real MyGame scene on a fixed device, with one recorder bound to the camera,
// achievement, analytics and canvas services. A test calls Load first, since the other helpers
// look up nodes of the loaded scene.
class PlanetModelTest : public ::testing::Test {
 protected:
  PlanetModelTest()
      : engine({}, nullptr, std::make_unique<FixedDevice>()),
        camera(reports),
        store(reports),
        analytics(reports),
        canvas(reports) {}

  // A returning player of `galaxy` whose planets stand at `grades`.
  void Load(int galaxy, const std::vector<int>& grades, int frames = 3) {
    GameData::SetCurrentGalaxyIndex(galaxy);
    GameData::SetMoneyNumLevel(galaxy - 1);
    AllPlanetData record = AllPlanetData::NewRecord(1);
    std::vector<PlanetData>* list = record.PlanetList(galaxy);
    // The position in `grades` is both the planet's index and its place in the name table, so
    // {2088, 15} puts planet 0 at grade 2088 and planet 1 at 15.
    for (size_t i = 0; i < grades.size(); ++i) {
      PlanetData p;
      p.index = static_cast<int>(i);
      p.Name = GameData::PLANETS_NAME[i];
      p.grade = grades[i];
      // Derived from the grade, so the saved flag cannot contradict it: Mercury is marked complete
      // from 10 + 766 + 881 + 515 = 2172 on.
      p.isMaxGrade = grades[i] >= GameData::GetPlanetGradeMaxIn(galaxy, static_cast<int>(i));
      list->push_back(p);
    }
    // The record has to be saved before the scene loads, because the planets take their grades
    // from it.
    GameData::SaveDataWhenLeave(record);
    // A failing ASSERT_TRUE returns from Load alone, not from the test, and it needs a void
    // function to do so.
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
    engine.RunFrames(frames);  // start hooks, then the background loads land
  }
  GameDataManager& Manager() {
    return *SceneManager::Find("MainContainer")->GetComponent<GameDataManager>();
  }
  MainGameController& Roster() {
    return *SceneManager::Find("MainContainer")->GetComponent<MainGameController>();
  }
  template <class T = NormalPlanet>
  T& Model(int index) {
    // The planet must already have a model of type T. The cast result is dereferenced without a
    // check.
    return *dynamic_cast<T*>(Roster().ModelAt(index));
  }
  // Upgrades planet `index` by `step` grades the way the upgrade list does, then lets a frame run.
  bool Upgrade(int index, int step) {
    // The step is set first because UpdatePlanetGradeAt takes no amount; it upgrades by what the
    // panel holds.
    Roster().SetPanelAddNum(step);
    bool ok = Manager().UpdatePlanetGradeAt(index);
    engine.RunFrames(1);
    return ok;
  }
  // Upgrades by hundreds, tens and ones until planet `index` has grade `target`.
  void UpgradeTo(int index, int target) {
    // Each step size is used while it still fits, so the target is never overshot. From 11 to 775
    // this makes 7 hundreds, 6 tens and 4 ones. A target at or below the current grade does
    // nothing, and a refused upgrade leaves through the assertion, which keeps the loop from
    // spinning on an unchanged grade.
    for (int step : {100, 10, 1})
      while (Model(index).grade + step <= target) ASSERT_TRUE(Upgrade(index, step));
  }
  // Counts direct children by their own active flag. A null model counts as 0, so callers may pass
  // an empty handle's pointer.
  static int Shown(Node* model) {
    int n = 0;
    for (int i = 0; model && i < model->ChildCount(); ++i) n += model->Child(i)->ActiveSelf();
    return n;
  }

  LogCapture log;
  Engine engine;
  // Declared before the scoped services that refer to it, so it is built before them and destroyed
  // after them.
  Reports reports;
  ScopedService<IMainCamera> camera;
  ScopedService<IAchievementStore> store;
  ScopedService<IAnalytics> analytics;
  ScopedService<IMainCanvas> canvas;
};

TEST_F(PlanetModelTest, APlanetGrowsFromItsGlowThroughEveryLayerAndReportsEachOnce) {
  Load(1, {2088});  // the Sun complete: Mercury ({10, 766, 881, 515}) unlocks
  Manager().AddNewPlanetData(1);
  engine.RunFrames(2);
  NormalPlanet& m = Model(1);
  Node* glow = m.glowParticle.Get();
  ASSERT_TRUE(glow);
  EXPECT_EQ(m.grade, 1);
  EXPECT_FLOAT_EQ(glow->LocalScale().x, 2.6f) << "a new planet's glow keeps its scene scale";
  ASSERT_TRUE(Upgrade(1, 1));
  // The glow grows by 0.6 a grade: 2.6 at grade 1, 3.2 at grade 2 and 2.6 + 9 * 0.6 = 8.0 at grade
  // 10, where it stops.
  EXPECT_FLOAT_EQ(glow->LocalScale().x, 3.2f);
  UpgradeTo(1, 10);
  EXPECT_FLOAT_EQ(glow->LocalScale().x, 8.0f);
  EXPECT_EQ(m.stage, 0);
  EXPECT_FALSE(m.planetSeperate);

  ASSERT_TRUE(Upgrade(1, 1));  // grade 11: the first piece of layer 1
  EXPECT_EQ(m.stage, 1);
  ASSERT_TRUE(m.planetSeperate);
  EXPECT_TRUE(m.planetSeperate->ActiveSelf());
  // All the layer's pieces exist as children from the start. Growing only activates them, so the
  // child count is the layer's size and Shown is its progress.
  EXPECT_EQ(m.planetSeperate->ChildCount(), 766);
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 1);
  EXPECT_TRUE(m.planetSeperate->Child(0)->ActiveSelf());
  EXPECT_FLOAT_EQ(glow->LocalScale().x, 8.0f);

  UpgradeTo(1, 775);
  EXPECT_TRUE(reports.events.empty());
  ASSERT_TRUE(Upgrade(1, 1));  // 776 = 10 + 766
  EXPECT_EQ(m.stage, 2);
  // Ending layer 1 reports progress first and then the number of the layer that begins, hence 2.
  EXPECT_EQ(reports.events, (std::vector<std::string>{"Progress Mercury", "DoneLayer 2 ads"}));
  engine.Advance(0.1);
  // The raw `glow` pointer taken above must not be used from here on, as its node no longer
  // exists.
  EXPECT_FALSE(m.glowParticle) << "the glow is gone once layer 1 is whole";
  ASSERT_TRUE(m.planetWhole);
  EXPECT_EQ(m.planetWhole->name, "Layer1");
  EXPECT_EQ(m.planetSeperate->ChildCount(), 881);

  UpgradeTo(1, 1657);  // 776 + 881
  EXPECT_EQ(reports.Count("DoneLayer 3 ads"), 1);
  // One short of the full 2172, to show that the finish is not reported early.
  UpgradeTo(1, 2171);
  EXPECT_EQ(reports.Count("Finish 1"), 0);
  ASSERT_TRUE(Upgrade(1, 1));  // 2172: complete
  // The body has three layers, so stage 4 means it is past the last one.
  EXPECT_EQ(m.stage, 4);
  EXPECT_EQ(reports.Count("Finish 1"), 1);
  EXPECT_EQ(reports.Count("FinishLevel Mercury"), 1);
  EXPECT_EQ(reports.progress, 3) << "two layer steps and the finish";
  engine.Advance(0.1);
  EXPECT_EQ(m.planetWhole->name, "Layer3");
  EXPECT_FALSE(m.planetSeperate);

  // Calls the model directly instead of going through the manager, so it is the model's own guard
  // that has to hold.
  m.AddPieces(1, false);  // a finished body takes no more
  EXPECT_EQ(reports.Count("Finish 1"), 1);
  EXPECT_EQ(reports.Count("FinishLevel"), 1);
  EXPECT_EQ(reports.progress, 3);
}

TEST_F(PlanetModelTest, AHundredGradesAcrossALayerEndFinishTheLayerSwapAndCarryOn) {
  // Mercury: layer 1 holds 690 of its 766 pieces. The next layers are made a body a frame.
  Load(1, {2088, 700}, 12);
  NormalPlanet& m = Model(1);
  Node* layer1 = m.planetSeperate.Get();
  ASSERT_TRUE(layer1);
  EXPECT_EQ(Shown(layer1), 690);
  ASSERT_TRUE(m.preloadDict[2]) << "the next layer is loaded before it is needed";
  Node* layer2 = m.preloadGos[2].Get();

  Roster().SetPanelAddNum(100);
  ASSERT_TRUE(Manager().UpdatePlanetGradeAt(1));  // 800: 76 to finish layer 1, 24 carried over
  EXPECT_EQ(Shown(layer1), 766);
  EXPECT_EQ(m.planetSeperate.Get(), layer2);
  EXPECT_TRUE(layer2->ActiveSelf());
  EXPECT_EQ(Shown(layer2), 24);
  EXPECT_TRUE(layer2->Child(23)->ActiveSelf());
  EXPECT_FALSE(layer2->Child(24)->ActiveSelf());
  EXPECT_EQ(m.curPieceCount, 24);
  EXPECT_EQ(reports.events, (std::vector<std::string>{"Progress Mercury", "DoneLayer 2 ads"}));

  // The carried pieces start on the sphere around the body and are home on the shell 0.6 s on.
  Node* piece = layer2->Child(10);
  float shell = BodyLook::For(1, 1).ShellRadius(2);
  Vector3 home = ModelFactory::FibonacciDirections(881)[10] * shell;
  EXPECT_NEAR(piece->LocalPosition().Magnitude(), static_cast<float>(m.radius), 1e-3f);
  engine.Advance(0.7);
  EXPECT_LT(Vector3::Distance(piece->LocalPosition(), home), 1e-4f);
  EXPECT_FALSE(layer1->ActiveSelf()) << "the whole model of layer 1 replaced its pieces";
}

TEST_F(PlanetModelTest, AReloadMidLayerShowsItsPiecesAndTheNextUpgradeFliesTheNextOne) {
  Load(1, {2088, 15});
  NormalPlanet& m = Model(1);
  EXPECT_EQ(m.stage, 1);
  ASSERT_TRUE(m.planetSeperate);
  // Grade 15 less the 10 glow grades leaves 5 pieces, children 0 to 4, so child 5 is the next to
  // appear.
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 5);
  EXPECT_FALSE(m.planetSeperate->Child(5)->ActiveSelf());
  ASSERT_TRUE(Upgrade(1, 1));
  EXPECT_TRUE(m.planetSeperate->Child(5)->ActiveSelf());
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 6);
}

TEST_F(PlanetModelTest, AReloadInTheGlowStartsLayerOneAtItsFirstPiece) {
  Load(1, {2088, 7});
  NormalPlanet& m = Model(1);
  EXPECT_EQ(m.stage, 0);
  // Crosses from the glow into layer 1: grade 12 is 10 glow grades and 2 pieces.
  UpgradeTo(1, 12);
  EXPECT_EQ(m.stage, 1);
  ASSERT_TRUE(m.planetSeperate);
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 2);
  EXPECT_TRUE(m.planetSeperate->Child(0)->ActiveSelf());
}

TEST_F(PlanetModelTest, AReloadAtALayersEndSwapsOnTheNextUpgradeWithoutPayingTheLayerAgain) {
  Load(1, {2088, 776});
  NormalPlanet& m = Model(1);
  // Reaching 776 by an upgrade moves the body to stage 2 at once, but a reload at 776 stays in
  // stage 1 with its pieces complete. The swap then falls to the next upgrade, whose single grade
  // becomes piece 1 of layer 2.
  EXPECT_EQ(m.stage, 1);
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 766) << "layer 1 complete in its pieces";
  ASSERT_TRUE(Upgrade(1, 1));
  EXPECT_EQ(m.stage, 2);
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 1);
  EXPECT_TRUE(reports.events.empty()) << "layer 1 was paid when it was reached";
}

TEST_F(PlanetModelTest, AFinishedBodyReloadsAsItsLastWholeModel) {
  Load(1, {2088, 2172});
  NormalPlanet& m = Model(1);
  EXPECT_EQ(m.stage, 4);
  ASSERT_TRUE(m.planetWhole);
  EXPECT_EQ(m.planetWhole->name, "Layer3");
  EXPECT_FALSE(m.planetSeperate);
  // On this path the glow node still exists and is merely inactive, whereas growing through layer
  // 1 empties the handle.
  EXPECT_FALSE(m.glowParticle->ActiveSelf());
  Node* sun = SceneManager::Find("MainContainer/Planets/Sun/Sun/Fire");
  ASSERT_TRUE(sun);
  EXPECT_TRUE(sun->ActiveSelf()) << "a complete Sun burns";
  m.AddPieces(5, false);
  EXPECT_TRUE(reports.events.empty());
}

TEST_F(PlanetModelTest, UpgradesWaitWhileTheLayerInViewIsLoading) {
  // The first frame places the saved planet and starts its model, which asks for layer 1.
  Load(1, {2088, 15}, 1);
  NormalPlanet& m = Model(1);
  EXPECT_TRUE(m.IsWaitingLoad());
  Roster().SetPanelAddNum(1);
  // Called without the Upgrade helper, whose frame would let the load land and hide the waiting
  // state.
  EXPECT_FALSE(Manager().UpdatePlanetGradeAt(1));
  // A refused upgrade must leave the grade untouched.
  EXPECT_EQ(m.grade, 15);
  engine.RunFrames(1);
  EXPECT_FALSE(m.IsWaitingLoad());
  EXPECT_TRUE(Manager().UpdatePlanetGradeAt(1));
  EXPECT_EQ(m.grade, 16);
  EXPECT_EQ(Shown(m.planetSeperate.Get()), 6);
}

// The next layer is made a few frames after the scene starts; a layer filled before then asks
// for it at once, its pieces wait for it, and the later preload makes no second copy.
TEST_F(PlanetModelTest, ALayerFilledBeforeTheNextIsPreloadedAsksForItAndLoadsItOnce) {
  Load(1, {2088, 775}, 2);  // Mercury: 765 of layer 1's 766 pieces, the next layer not asked for
  NormalPlanet& m = Model(1);
  EXPECT_FALSE(m.preloadDict.count(2)) << "not asked for in the first frames";
  Roster().SetPanelAddNum(1);
  ASSERT_TRUE(Manager().UpdatePlanetGradeAt(1));
  EXPECT_EQ(m.stage, 2);
  EXPECT_TRUE(m.preloadDict.count(2)) << "asked for when the layer filled";
  engine.RunFrames(12);
  ASSERT_TRUE(m.planetSeperate);
  EXPECT_EQ(m.planetSeperate->name, "Layer2_shatter");
  int copies = 0;
  for (int i = 0; i < m.GetNode()->ChildCount(); ++i)
    if (m.GetNode()->Child(i)->name == "Layer2_shatter") ++copies;
  EXPECT_EQ(copies, 1);
}

TEST_F(PlanetModelTest, AModelThatIsMissingIsLoggedAndDoesNotHoldTheBodyUp) {
  Load(1, {2088, 700});
  NormalPlanet& m = Model(1);
  // Dropping the preloaded layer 3 forces a load by name, which the changed planet name then makes
  // fail.
  m.preloadDict.erase(3);
  m.maxStage = 4;
  // A body whose next layer cannot be found (its name leads nowhere).
  m.planetName = "Nowhere";
  // 1700 lies past the end of layer 2 at 1657, so the body enters the layer that cannot be found.
  UpgradeTo(1, 1700);
  engine.RunFrames(2);
  EXPECT_TRUE(log.Contains("Nowhere_Layer3_shatter"));
  // The flag has to clear on a failed load too, or every later upgrade would be refused as it is
  // during a normal load.
  EXPECT_FALSE(m.IsWaitingLoad());
  EXPECT_EQ(m.stage, 3);
  EXPECT_TRUE(Upgrade(1, 1)) << "upgrades go on; the missing layer's pieces are skipped";
}

TEST_F(PlanetModelTest, TheTwinSunsOddLayerEndsOnModelB) {
  // Castor {20, 1402, 1323, 1244, 1360}: 1322 of layer 2's 1323 pieces in place.
  Load(2, {20 + 1402 + 1322});
  auto& sun = Model<Sun_Double_Script>(0);
  EXPECT_EQ(sun.stage, 2);
  Node* a = sun.planetSeperates[0].Get();
  Node* b = sun.planetSeperates[1].Get();
  ASSERT_TRUE(a && b);
  // 1323 is odd, so the halves differ by one: 661 + 662.
  EXPECT_EQ(a->ChildCount(), 661);
  EXPECT_EQ(b->ChildCount(), 662);
  EXPECT_EQ(Shown(a), 661);
  EXPECT_EQ(Shown(b), 661);
  // Pieces count from 0, so 1322 is the last. Strict alternation starting at A would give this
  // even number to A, but A's children end at 660, so it goes to B's child 661.
  EXPECT_EQ(sun.PieceAt(1322), b->Child(661));
  Roster().SetPanelAddNum(1);
  ASSERT_TRUE(Manager().UpdatePlanetGradeAt(0));
  EXPECT_TRUE(b->Child(661)->ActiveSelf()) << "the last piece goes to B";
  EXPECT_EQ(sun.stage, 3);
  EXPECT_EQ(reports.Count("DoneLayer 3"), 1);
  // The new pair stands at opposite offsets along z, checked straight after the upgrade with no
  // frame run in between.
  EXPECT_EQ(a->LocalPosition().z, 10.8f);
  EXPECT_EQ(b->LocalPosition().z, -10.8f);
}

TEST_F(PlanetModelTest, TheTwinSunsFirstLayerIsThePreloadedPairAlone) {
  Load(2, {20});  // the end of the twin sun's glow; its layer-1 pair is preloaded
  auto& sun = Model<Sun_Double_Script>(0);
  ASSERT_TRUE(Upgrade(0, 1));
  EXPECT_EQ(sun.stage, 1);
  // Gives a second load, had one been requested, time to land before the models are counted.
  engine.Advance(0.1);
  Node* body = sun.GetNode();
  // Counts by name among the body's children and leaves out nodes already destroyed, so only live
  // shattered models add up.
  int models = 0;
  for (int i = 0; i < body->ChildCount(); ++i)
    models += body->Child(i)->name == "Layer1_shatter" && !body->Child(i)->IsDestroyed();
  EXPECT_EQ(models, 2) << "no second pair loaded beside the preloaded one";
  EXPECT_EQ(Shown(sun.planetSeperates[0].Get()), 1);
  EXPECT_EQ(Shown(sun.planetSeperates[1].Get()), 0);
}

TEST_F(PlanetModelTest, TheTripleSunSwapsAllThreeModelsAtOnce) {
  // Centauri {30, 2358, 1866, 2028}: layer 1 complete in its pieces on reload.
  Load(3, {30 + 2358});
  auto& sun = Model<Sun_Three_Script>(0);
  EXPECT_EQ(sun.stage, 1);
  int shown = 0;
  for (auto& m : sun.planetSeperates) shown += Shown(m.Get());
  // Pieces are spread over three models, so only the sum equals the layer's 2358.
  EXPECT_EQ(shown, 2358);
  EXPECT_FALSE(sun.IsWaitingLoad()) << "it loads at once and never waits";
  ASSERT_TRUE(Upgrade(0, 1));
  EXPECT_EQ(sun.stage, 2);
  for (int part = 0; part < 3; ++part) {
    ASSERT_TRUE(sun.planetWholes[static_cast<size_t>(part)]);
    ASSERT_TRUE(sun.planetSeperates[static_cast<size_t>(part)]);
    // Layer 2 has 1866 pieces, shared evenly: 1866 / 3 = 622.
    EXPECT_EQ(sun.planetSeperates[static_cast<size_t>(part)]->ChildCount(), 622);
  }
  EXPECT_EQ(Shown(sun.planetSeperates[0].Get()), 1) << "piece 0 goes to A";
  EXPECT_EQ(Shown(sun.planetSeperates[1].Get()), 0);
  EXPECT_TRUE(reports.events.empty()) << "layer 1 was paid when it was reached";
  Node* body = sun.GetNode();
  // The prefix "Layer" matches whole and shattered models alike, so leftovers of either kind would
  // raise the count above 6.
  int live = 0;
  for (int i = 0; i < body->ChildCount(); ++i)
    live += body->Child(i)->name.rfind("Layer", 0) == 0 && !body->Child(i)->IsDestroyed();
  EXPECT_EQ(live, 6) << "three whole and three shattered models; the old ones are gone";
}

}  // namespace
}  // namespace vel::test
