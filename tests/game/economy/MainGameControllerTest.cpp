// The roster in the real main scene: models placed at their saved grades, the camera sent to the
// last planet, a later galaxy's own body slots and background, and satellite placement.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainGameController.h"
#include "game/economy/SatelliteData.h"
#include "game/economy/SatelliteRotate.h"
#include "game/progress/GameData.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

using MainGameControllerTest = MyGameTest;

// Generated content for paths the tests need but the game's content does not ship yet.
class Generated {
 public:
  Generated(const std::string& pattern, std::function<std::unique_ptr<Node>()> make) {
    id_ = Resources::RegisterGenerator(
        pattern, AssetKind::Template,
        [make](const std::string& path) { return std::make_shared<NodeTemplate>(path, make()); });
  }
  ~Generated() { Resources::RemoveGenerator(id_); }

 private:
  int id_;
};

std::unique_ptr<Node> TreeWithChildren(const std::string& name, int children,
                                       const std::string& childName) {
  auto root = std::make_unique<Node>(name);
  for (int i = 0; i < children; ++i) {
    Node* child = Node::Create(childName + std::to_string(i), root.get());
    child->SetActive(false);
    Node::Create("Model", child);
  }
  return root;
}

TEST_F(MainGameControllerTest, SavedPlanetsAreShownAtTheirGrades) {
  StoreRecord(1, 0, 0, {{2088, true}, {700}, {3}});
  Load();
  EXPECT_EQ(models[0]->initGrade, 2088);
  EXPECT_EQ(models[1]->initGrade, 700);
  EXPECT_EQ(models[2]->initGrade, 3);
  EXPECT_EQ(models[3]->initGrade, -1);
  Node* planets = SceneManager::Find("MainContainer/Planets");
  for (int i = 0; i < planets->ChildCount(); ++i)
    EXPECT_EQ(planets->Child(i)->ActiveSelf(), i < 3) << planets->Child(i)->name;
  ASSERT_FALSE(camera->flights.empty());
  EXPECT_EQ(camera->flights[0], std::make_pair(2, false)) << "the camera goes to the last one";

  Manager().UpdatePlanetGradeAt(2);
  EXPECT_EQ(models[2]->added, std::vector<int>{1});
  EXPECT_EQ(canvas->productText, Manager().GetAllAtomProduct());
}

TEST_F(MainGameControllerTest, LaterGalaxiesBringTheirOwnSlotsAndBackground) {
  Generated slots("Planets/Planets_2", [] { return TreeWithChildren("Planets_2", 8, "Slot"); });
  Generated background("Prefabs/Background/Background_2",
                       [] { return std::make_unique<Node>("Background_2"); });
  StoreRecord(2, 1, 0, {{5}, {2}});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
  CameraProbe* cam = AddCameraProbe();
  engine.RunFrames(1);

  Node* container = SceneManager::Find("MainContainer");
  Node* planets = container->Find("Planets");
  ASSERT_TRUE(planets);
  EXPECT_EQ(planets->ChildCount(), 8);
  EXPECT_EQ(planets->Child(0)->name, "Slot0") << "the scene's galaxy-1 slots were replaced";
  EXPECT_EQ(Roster().planetsTrans.Get(), planets);
  EXPECT_EQ(Roster().basePlanets.size(), 8u);
  ASSERT_EQ(cam->slots.size(), 8u);
  EXPECT_EQ(cam->target, planets->Child(0));
  EXPECT_TRUE(planets->Child(1)->ActiveSelf());
  EXPECT_FALSE(planets->Child(2)->ActiveSelf());
  EXPECT_FALSE(container->Find("Background_1")->ActiveSelf());
  EXPECT_TRUE(container->Find("Background_2"));
}

TEST_F(MainGameControllerTest, MissingGalaxySlotsKeepTheScenesOwn) {
  StoreRecord(6, 5, 0, {{5}});  // the locked sixth galaxy has no slots of its own
  Load();
  EXPECT_TRUE(log.Contains("Planets/Planets_6"));
  EXPECT_TRUE(SceneManager::Find("MainContainer/Planets/Sun")->ActiveSelf());
  EXPECT_TRUE(SceneManager::Find("MainContainer/Background_1")->ActiveSelf());
}

TEST_F(MainGameControllerTest, AvailableSatellitesArePlacedOwnedOnesShown) {
  Generated sate("Prefabs/Satellite/1/*", [] {
    auto root = std::make_unique<Node>("Satellite");
    Node::Create("Body", root.get());
    Node::Create("Panels", root.get());
    return root;
  });
  std::vector<SateData> sates = SatelliteData::GetSateData(1);
  sates[0].unlock = true;  // available, not bought
  sates[1].unlock = true;  // bought
  sates[1].level = 1;
  sates[1].isGet = true;
  SatelliteData::SaveSateData(1, sates);
  StoreRecord(1, 0, 0, std::vector<SavedPlanet>(6, SavedPlanet{5}));
  Load();
  engine.RunFrames(3);  // one satellite a frame

  Node* planets = SceneManager::Find("MainContainer/Planets");
  Node* moon = planets->Find("Earth/Sate_0");
  Node* phobos = planets->Find("Mars/Sate_1");
  Node* io = planets->Find("Jupiter/Sate_2");
  ASSERT_TRUE(moon && phobos && io);
  EXPECT_TRUE(moon->ActiveSelf());
  EXPECT_TRUE(moon->GetComponent<SatelliteRotate>()->Enabled());
  ASSERT_EQ(moon->ChildCount(), 1);
  EXPECT_FALSE(moon->Child(0)->Child(0)->ActiveSelf()) << "available but not bought: hidden";
  EXPECT_TRUE(phobos->ActiveSelf());
  EXPECT_TRUE(phobos->Child(0)->Child(0)->ActiveSelf());
  EXPECT_FALSE(io->ActiveSelf());

  // Bought later in the same scene: the placed satellite shows at once, and is not placed twice.
  sates[0].level = 1;
  sates[0].isGet = true;
  Roster().UpgradeSatellite(sates[0]);
  EXPECT_EQ(moon->ChildCount(), 1);
  EXPECT_TRUE(moon->Child(0)->Child(0)->ActiveSelf());

  // A record naming a place the galaxy does not have is skipped with a line.
  SateData stray = sates[0];
  stray.id = 42;
  Roster().UpgradeSatellite(stray);
  EXPECT_TRUE(log.Contains("id 42"));
}

}  // namespace
}  // namespace vel::test
