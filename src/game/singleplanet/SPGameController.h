// The single-planet scene's roster, on "MainContainer" beside SPDataMananger: keeps the panel
// increase number (x1, x10, Max), draws the parts list and grows the planet's model; it has no
// galaxy, slots or unlocking to set up.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace vel {

class SPDataMananger;
class SPPartItem;
class SPPlanetModel;

class SPGameController : public Component {
  VEL_COMPONENT(SPGameController)
 public:
  int panelIncreaseNum = 1;        // 1, 10 or 100
  Ref<Node> mainCanvasController;  // the screen ("Canvas")
  Ref<SPDataMananger> gameDataManager;
  Ref<SPPlanetModel> planetModel;
  std::vector<Ref<SPPartItem>> partItems;  // one row per part, by part index

  void onStart() override;

  void InitGalaxy() {}
  void InitPlanetModels() {}
  void AddNewPlane(int) {}
  // An upgrade applied `increaseNum` grades to part `index`: the model grows, the readout follows.
  void AddPieceAtIndex(int index, int increaseNum);
  void SetPanelAddNum(int num) { panelIncreaseNum = num; }
  int GetPanelIncreaseNum() const { return panelIncreaseNum; }
  void RefreshListData();
  // A click on part `index`'s row: pays and upgrades when the wallet holds the price.
  bool ClickPartRow(int index);
};

}  // namespace vel
