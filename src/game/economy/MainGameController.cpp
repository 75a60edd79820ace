// The planet roster: galaxy set-up, planet models, upgrade pieces and satellite placement.
#include "game/economy/MainGameController.h"

#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/SateOrbitScript.h"
#include "game/economy/SatelliteData.h"
#include "game/economy/SatelliteRotate.h"
#include "game/economy/ShopListView.h"
#include "game/models/IPlanetModel.h"
#include "game/progress/GameData.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// Builds the current galaxy's planet roster and keeps its slots, models, camera and satellites in
// step. InitGalaxy has to run first, because it fills planetsTrans, basePlanets and
// satelliteParents, which the later calls read by index. InitPlanetModels then sets up and shows
// the unlocked slots and starts a routine that feeds the saved satellite records one by one to
// UpgradeSatellite. AddNewPlane and AddPieceAtIndex act on a single slot through SlotAt and
// ModelAt, where an index out of range yields null.
VEL_REGISTER_COMPONENT(MainGameController, [](auto& f) {
  f.Add("planetsTrans", &MainGameController::planetsTrans);
  f.Add("panelIncreaseNum", &MainGameController::panelIncreaseNum);
  f.Add("mainCanvasController", &MainGameController::mainCanvasController);
  f.Add("gameDataManager", &MainGameController::gameDataManager);
  f.Add("mainCameraScript", &MainGameController::mainCameraScript);
  f.Add("shopListView", &MainGameController::shopListView);
});

namespace {

// The component of `node` that implements the planet model, as a component.
Component* ModelComponentOf(Node* node) {
  if (!node) return nullptr;
  // Returns the Component rather than the interface, so that the caller can hold it in a Ref; the
  // first live match wins.
  for (int i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->ComponentAt(i);
    if (!c->IsDestroyed() && dynamic_cast<IPlanetModel*>(c)) return c;
  }
  return nullptr;
}

}  // namespace

// ---- galaxy set-up ----

void MainGameController::InitGalaxy() {
  int g = GameData::GetCurrentGalaxyIndex();
  if (!planetsTrans) planetsTrans = GetNode()->Find("Planets");
  if (g > 1) {
    // Every galaxy after the first brings its own body slots and background.
    std::string path = "Planets/Planets_" + std::to_string(g);
    std::shared_ptr<NodeTemplate> planets = Resources::LoadTemplate(path);
    // Checked before anything is destroyed, so a missing template leaves the scene's own slots in
    // place.
    if (!planets) {
      Log("MainGameController: galaxy " + std::to_string(g) + " has no body slots at '" + path +
          "'; the scene's own planets are shown instead");
    } else {
      if (Node* old = GetNode()->Find("Planets")) Destroy(old);
      Node* made = planets->Instantiate(GetNode());
      made->name = "Planets";
      planetsTrans = made;
      // Needs planetsTrans to point at the new node already, because CollectPlanets reads the
      // slots from there.
      CollectPlanets();
      std::vector<Node*> slots;
      for (int i = 0; i < made->ChildCount(); ++i) slots.push_back(made->Child(i));
      Node* camera = mainCameraScript.Get();
      Services::On<IMainCamera>(camera).SetPlanetSlots(slots);
      Services::On<IOrbitCamera>(camera).SetTarget(slots.empty() ? nullptr : slots[0]);
      if (Node* background = GetNode()->Find("Background_1")) background->SetActive(false);
      Resources::Instantiate("Prefabs/Background/Background_" + std::to_string(g), GetNode());
    }
  }
  // Covers galaxy 1 and a failed template load, where the branch above collected nothing.
  if (basePlanets.empty()) CollectPlanets();
  // Looked up after the swap above, so that the satellite parents belong to the node now in use.
  sateOrbitScript = planetsTrans ? planetsTrans->GetComponent<SateOrbitScript>() : nullptr;
  satelliteParents.clear();
  if (sateOrbitScript) satelliteParents = sateOrbitScript->satelliteParents;
}

void MainGameController::CollectPlanets() {
  basePlanets.clear();
  Node* planets = planetsTrans.Get();
  if (!planets) return;
  for (int i = 0; i < planets->ChildCount(); ++i) {
    Node* slot = planets->Child(i);
    // A slot without a child or model still gets a null entry; skipping it would shift the later
    // planets away from their slot index.
    basePlanets.emplace_back(ModelComponentOf(slot->ChildCount() > 0 ? slot->Child(0) : nullptr));
  }
}

Node* MainGameController::SlotAt(int index) const {
  Node* planets = planetsTrans.Get();
  if (!planets || index < 0 || index >= planets->ChildCount()) return nullptr;
  return planets->Child(index);
}

IPlanetModel* MainGameController::ModelAt(int index) const {
  if (index < 0 || index >= static_cast<int>(basePlanets.size())) return nullptr;
  return dynamic_cast<IPlanetModel*>(basePlanets[static_cast<size_t>(index)].Get());
}

void MainGameController::ShowSlot(int index) {
  Node* slot = SlotAt(index);
  if (!slot) return;
  slot->SetActive(true);
  if (slot->ChildCount() > 0) slot->Child(0)->SetActive(true);
}

// ---- planets ----

void MainGameController::InitPlanetModels(const std::vector<PlanetData>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    int index = static_cast<int>(i);
    // The position in the list is the slot number: the third record goes to slot 2. A slot without
    // a model is still shown.
    if (IPlanetModel* model = ModelAt(index)) model->InitData(list[i].grade, list[i].Name);
    ShowSlot(index);
  }
  Services::On<IMainCamera>(mainCameraScript.Get())
      .ShowPlanetView(static_cast<int>(list.size()) - 1, false);
  InitPlanetSatellites();
}

void MainGameController::AddNewPlane(int index) {
  ShowSlot(index);
  Services::On<IMainCamera>(mainCameraScript.Get()).ShowPlanetView(index, true);
}

void MainGameController::AddPieceAtIndex(int index, int increaseNum) {
  if (IPlanetModel* model = ModelAt(index)) model->AddPieces(increaseNum, false);
  if (gameDataManager)
    Services::On<IMainCanvas>(mainCanvasController.Get())
        .ChangeProductSpeedText(gameDataManager->GetAllAtomProduct());
}

void MainGameController::RefreshListData() {
  if (shopListView) shopListView->RefreshData();
}

// ---- satellites ----

void MainGameController::InitPlanetSatellites() {
  StartRoutine(LoadSatelliteCoro(GameData::GetCurrentGalaxyIndex()));
}

// The list comes back by value and lives as long as the loop, so it stays valid across the
// suspensions.
Routine MainGameController::LoadSatelliteCoro(int galaxyIndex) {
  // One satellite a frame, so a galaxy full of them does not stall the scene's first frames.
  for (const SateData& sate : SatelliteData::GetAllUnlockSates(galaxyIndex)) {
    UpgradeSatellite(sate);
    co_await NextFrame();
  }
}

void MainGameController::UpgradeSatellite(const SateData& sate) {
  // Valid ids run from 0 to size - 1: with 5 parents, id 5 is refused. The range test comes first
  // because it guards the index into satelliteParents.
  if (sate.id < 0 || sate.id >= static_cast<int>(satelliteParents.size()) ||
      !satelliteParents[static_cast<size_t>(sate.id)]) {
    Log("MainGameController: satellite '" + sate.name + "' has id " + std::to_string(sate.id) +
        " but this galaxy has " + std::to_string(satelliteParents.size()) +
        " satellite places; it is not shown");
    return;
  }
  // The name becomes part of a resource path below, so it is checked before that path is built.
  if (!SatelliteData::IsSafeName(sate.name)) {
    Log("MainGameController: the saved satellite name '" + sate.name +
        "' is not a resource name (letters, digits and '_' only); it is not shown");
    return;
  }
  Node* parent = satelliteParents[static_cast<size_t>(sate.id)].Get();
  // An active parent marks its satellite as placed, so a repeated call does not instantiate a
  // second one. A satellite placed at level 0 and bought later comes through here with level 1.
  if (parent->ActiveSelf()) {
    // Placed already (hidden while not bought): a purchase shows it at once.
    for (int k = 0; k < parent->ChildCount(); ++k) {
      Node* placed = parent->Child(k);
      for (int i = 0; i < placed->ChildCount(); ++i) placed->Child(i)->SetActive(sate.level > 0);
    }
    return;
  }
  std::string path =
      "Prefabs/Satellite/" + std::to_string(GameData::GetCurrentGalaxyIndex()) + "/" + sate.name;
  Node* satellite = Resources::Instantiate(path, parent);
  if (!satellite) return;  // Resources names the missing path
  // Set only once the satellite exists: after a failed load the parent stays inactive, and a later
  // call tries again.
  parent->SetActive(true);
  if (auto* rotate = parent->GetComponent<SatelliteRotate>()) rotate->SetEnabled(true);
  // Only the parts follow the level; the satellite and its parent stay active, which keeps the
  // placed marker intact.
  for (int i = 0; i < satellite->ChildCount(); ++i) satellite->Child(i)->SetActive(sate.level > 0);
}

}  // namespace vel
