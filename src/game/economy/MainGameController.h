// The main scene's planet roster, on "MainContainer" beside the production loop: sets up the
// current galaxy's body slots and models, shows newly unlocked planets, hands upgrade steps to
// the models as pieces, keeps the panel increase number (x1, x10, Max) and places the galaxy's
// available satellites.
#pragma once

#include <string>
#include <vector>

#include "game/economy/SateData.h"
#include "game/progress/PlanetData.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class GameDataManager;
class ShopListView;
class SateOrbitScript;
class IPlanetModel;

class MainGameController : public Component {
  VEL_COMPONENT(MainGameController)
 public:
  Ref<Node> planetsTrans;                   // "Planets": its children are the body slots
  std::vector<Ref<Component>> basePlanets;  // the model on each slot's first child
  int panelIncreaseNum = 1;                 // 1, 10 or 100
  Ref<Node> mainCanvasController;           // the main screen ("Canvas")
  Ref<GameDataManager> gameDataManager;
  Ref<Node> mainCameraScript;  // the main camera
  Ref<ShopListView> shopListView;
  Ref<SateOrbitScript> sateOrbitScript;
  std::vector<Ref<Node>> satelliteParents;  // by satellite id

  // Scene set-up for the current galaxy; the production loop runs it first thing at start.
  void InitGalaxy();
  // Places every unlocked planet's model at its grade and flies to the last one.
  void InitPlanetModels(const std::vector<PlanetData>& list);
  // Shows newly unlocked planet `index` and flies to it.
  void AddNewPlane(int index);
  // Grows planet `index` by the pieces an upgrade step applied.
  void AddPieceAtIndex(int index, int increaseNum);
  void SetPanelAddNum(int num) { panelIncreaseNum = num; }
  int GetPanelIncreaseNum() const { return panelIncreaseNum; }
  void RefreshListData();
  void InitPlanetSatellites();
  // Places one satellite under its parent, its parts shown when bought; a parent already shown
  // only has its satellite's parts shown or hidden by the record's level.
  void UpgradeSatellite(const SateData& sate);

  // The model of slot `index`, or null when the slot has none.
  IPlanetModel* ModelAt(int index) const;
  // The body slot `index` of "Planets", or null.
  Node* SlotAt(int index) const;

  Routine LoadSatelliteCoro(int galaxyIndex);

 private:
  void CollectPlanets();
  void ShowSlot(int index);
};

}  // namespace vel
