// The single-planet roster: the parts list, the model and the upgrade click.
#include "game/singleplanet/SPGameController.h"

#include "game/economy/IMainCanvas.h"
#include "game/singleplanet/SPDataMananger.h"
#include "game/singleplanet/SPPartItem.h"
#include "game/singleplanet/SPPlanetModel.h"
#include "platform/content.h"
#include "platform/services.h"

namespace vel {

// Links the parts list, the planet model and the data manager. It binds each row to its index at
// the start and turns a row click into a priced upgrade; the data manager raises the grade and
// calls back here to redraw the model. No grades or money are kept here: they are read from the
// data manager each time.
VEL_REGISTER_COMPONENT(SPGameController, [](auto& f) {
  f.Add("panelIncreaseNum", &SPGameController::panelIncreaseNum);
  f.Add("mainCanvasController", &SPGameController::mainCanvasController);
  f.Add("gameDataManager", &SPGameController::gameDataManager);
  f.Add("planetModel", &SPGameController::planetModel);
  f.Add("partItems", &SPGameController::partItems);
});

void SPGameController::onStart() {
  Ref<SPGameController> self(this);
  // An empty slot is skipped but still uses up its index, so a row's position in partItems must
  // match its part in the record.
  for (size_t i = 0; i < partItems.size(); ++i)
    if (SPPartItem* item = partItems[i].Get()) item->Bind(static_cast<int>(i), this);
  if (planetModel && gameDataManager)
    planetModel->Show(gameDataManager->spEntity.grades, gameDataManager->spEntity.maxGrades);
  RefreshListData();
}

// Both arguments are ignored: the model is redrawn from the whole record, so the grade must be
// changed before this call.
void SPGameController::AddPieceAtIndex(int /*index*/, int /*increaseNum*/) {
  if (!gameDataManager) return;
  if (planetModel)
    planetModel->Show(gameDataManager->spEntity.grades, gameDataManager->spEntity.maxGrades);
  Services::On<IMainCanvas>(mainCanvasController.Get())
      .ChangeProductSpeedText(gameDataManager->GetAllAtomProduct());
}

void SPGameController::RefreshListData() {
  for (const Ref<SPPartItem>& item : partItems)
    if (item) item->Refresh();
}

bool SPGameController::ClickPartRow(int index) {
  SPDataMananger* data = gameDataManager.Get();
  if (!data || index < 0 || index >= data->PartCount()) return false;
  // Read before the upgrade, because the price depends on the current grade and would be higher or
  // different afterwards.
  int price = data->GetUpgradeMoneyAtIndex(index);
  if (!data->CheckAtomEnough(price)) return false;
  if (!data->UpdatePlanetGradeAt(index)) return false;
  // Paid only once the upgrade has gone through, so a refused one costs nothing.
  data->ReduceAtomCount(price);
  data->SaveDataOnce();  // the price with the grade it bought
  RefreshListData();
  return true;
}

}  // namespace vel
