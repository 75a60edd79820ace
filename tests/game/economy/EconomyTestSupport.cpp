// The headless main scene with stand-ins for the parts the economy calls into.
#include "game/economy/EconomyTestSupport.h"

#include <gtest/gtest.h>

#include "game/economy/MainCanvasController.h"
#include "game/progress/GameData.h"
#include "platform/prefs.h"

namespace vel::test {

MyGameTest::MyGameTest() : MyGameTest(nullptr) {}
MyGameTest::MyGameTest(std::unique_ptr<PrefStore> prefs)
    : engine({}, std::move(prefs), std::make_unique<FixedDevice>()) {}

void MyGameTest::StoreRecord(int galaxy, int moneyLevel, int atomNum,
                             const std::vector<SavedPlanet>& planets) {
  // A scene still running would save its own record over this one when it is replaced.
  if (Node* container = SceneManager::Find("MainContainer")) Destroy(container);
  GameData::SetCurrentGalaxyIndex(galaxy);
  GameData::SetMoneyNumLevel(moneyLevel);
  AllPlanetData record = AllPlanetData::NewRecord(1);
  record.atomNum = atomNum;
  std::vector<PlanetData>* list = record.PlanetList(galaxy);
  for (size_t i = 0; i < planets.size(); ++i) {
    PlanetData p;
    p.index = static_cast<int>(i);
    p.Name = GameData::PLANETS_NAME[i];
    p.grade = planets[i].grade;
    p.isMaxGrade = planets[i].isMaxGrade;
    list->push_back(p);
  }
  GameData::SaveDataWhenLeave(record);
}

void MyGameTest::Load() {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
  // The probe stands in for the real main screen, which would answer the economy's calls first.
  Node* canvasNode = SceneManager::Find("Canvas");
  canvas = nullptr;
  if (!realScreen) {
    if (auto* screen = canvasNode->GetComponent<MainCanvasController>()) Destroy(screen);
    canvas = canvasNode->AddComponent<CanvasProbe>();
  }
  camera = realCamera ? nullptr : AddCameraProbe();
  // The probe stands in for the scene's own ad pacing clock too.
  if (Node* pacing = SceneManager::Find("AdPacing")) Destroy(pacing);
  services = Node::Create("Services")->AddComponent<ServicesProbe>();
  models.clear();
  Node* planets = SceneManager::Find("MainContainer/Planets");
  for (int i = 0; i < planets->ChildCount(); ++i) {
    // The probe stands in for the body's real model, which leaves.
    Node* body = planets->Child(i)->Child(0);
    std::vector<IPlanetModel*> real;
    body->GetComponents(real);
    for (IPlanetModel* m : real)
      if (auto* c = dynamic_cast<Component*>(m)) Destroy(c);
    models.push_back(body->AddComponent<ModelProbe>());
  }
  engine.RunFrames(1);
}

CameraProbe* MyGameTest::AddCameraProbe() {
  // The probe stands in for the scene's own camera director.
  Node* mainCamera = SceneManager::Find("MainCamera");
  if (Component* director = mainCamera->GetComponentByName("MainCameraScript")) Destroy(director);
  return mainCamera->AddComponent<CameraProbe>();
}

GameDataManager& MyGameTest::Manager() {
  return *SceneManager::Find("MainContainer")->GetComponent<GameDataManager>();
}

MainGameController& MyGameTest::Roster() {
  return *SceneManager::Find("MainContainer")->GetComponent<MainGameController>();
}

ShopListView& MyGameTest::List() {
  return *SceneManager::Find("Canvas/BottomContainer/ShopListView")->GetComponent<ShopListView>();
}

ShopListViewHolder* MyGameTest::Row(int index) { return List().HolderAt(index); }

AllPlanetData MyGameTest::Stored() {
  return *ParseRecord<AllPlanetData>(Prefs().GetString(GameData::ALL_GAME_DATA));
}

PlanetData& MyGameTest::Planet(int index) {
  return (*Manager().CurrentPlanetList())[static_cast<size_t>(index)];
}

}  // namespace vel::test
