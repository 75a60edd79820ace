// The upgrade list of the main scene: one row per planet of the current galaxy with its grade,
// layer, production and price, white when affordable and red when not. A click on the row of
// the planet in view upgrades it by the panel number; a click on another row only turns the
// camera there. The galaxy's last planet stays locked behind a rewarded video, a tutorial glow
// and hand point at the Sun's row at the start, and a closing row leads to the next galaxy.
//
// It drives the ScrollList on its own node: rows are copies of the row template ("itemTemplate")
// made as they scroll into view and reused as they scroll out; the closing row is the list's
// footer.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/economy/ShopListEnity.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class GameDataManager;
class MainGameController;
class NextGalaxyItem;
class ShopListViewHolder;

class ShopListView : public Component {
  VEL_COMPONENT(ShopListView)
 public:
  std::string itemTemplate = "Views/Main/ShopListItem";  // the row template
  std::vector<std::string> jsonTextAssets;               // one row table per galaxy, galaxy 1 first
  std::vector<ShopListEnity> Data;
  int selectedIndex = 0;  // the planet the camera shows
  Ref<MainGameController> mainGameController;
  Ref<GameDataManager> gameDataManager;
  Ref<Node> mainCameraScript;
  bool isShowGlowHand = false;
  int numLevel = 0;     // money level at start
  int galaxyIndex = 1;  // galaxy at start
  int diff = 0;         // money level - galaxy index + 1: the list's prices to wallet units
  Ref<Node> contentTrans;
  Ref<Node> contentPanel;
  Ref<Node> nextGalaxyView;  // the closing row
  Ref<NextGalaxyItem> nextGalaxyItem;
  Ref<ScrollList> scrollRect;
  std::set<int> spritesLoadDict;  // rows whose picture and name were loaded

  void onCreate() override;
  void onStart() override;
  void onActivate() override;

  // Recomputes every row from the live record and redraws.
  void RefreshData();
  void ClickUpgradeItemAt(int index);
  void ClickUnlockByAdsAt(int index);
  // The rewarded video for the last planet of `galaxy` was watched.
  void UnlockAdsSucc(int galaxy);

  // The adapter's callbacks: a new row node, and a row node that must show row `index`.
  ShopListViewHolder* CreateViewsHolder(Node& row);
  void UpdateViewsHolder(ShopListViewHolder& holder);

  // The row holder showing planet `index`, or null when it is out of view.
  ShopListViewHolder* HolderAt(int index) const;
  // Price of row `index` in wallet units.
  int WalletPriceAt(int index) const;

 private:
  bool LoadRows();
  void ShowGlowHand(bool show);
  void UpdateNextGalaxyItem();
  bool IsAdLocked(int index) const;
  std::shared_ptr<NodeTemplate> rowTemplate_;
  bool rowsLoaded_ = false;
};

}  // namespace vel
