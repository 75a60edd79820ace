// AchievementView: the list of a galaxy's achievements.
#include "game/achievements/AchievementView.h"

#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementItem.h"
#include "game/economy/IMainCanvas.h"
#include "game/models/BodyKeys.h"
#include "game/progress/GameData.h"
#include "platform/content.h"

namespace vel {

// Lists the loaded galaxy's achievements on a recycling scroll list. InitView fills two parallel
// vectors, keys and picture paths, then gives the list a row template and a callback. The list
// calls ScrollChange for a cell, which binds the row to its key and lets it draw itself from
// AchievementData.
VEL_REGISTER_COMPONENT(AchievementView, [](auto& f) {
  f.Add("achievementScrollView", &AchievementView::achievementScrollView);
  f.Add("itemTemplate", &AchievementView::itemTemplate);
});

VEL_REGISTER_ACTIONS(AchievementView, [](auto& a) { a.Add("Close", &AchievementView::Close); });

void AchievementView::InitView() {
  AchievementData& data = AchievementData::GetInstance();
  // Later activations reuse the first order. If the table was empty, keys is still empty and the
  // next activation tries again.
  if (keys.empty()) {
    const int galaxy = GameData::GetCurrentGalaxyIndex();
    for (auto& [key, a] : data.allAchDic) {
      keys.push_back(key);
      // Pictures come from the body roster by the definition's slot, never from saved text.
      planetSprites.push_back(
          data.fileAchDic.count(key) > 0 ? BodyKeys::PicturePath(galaxy, a.id - 1) : std::string());
    }
  }
  cellCount = static_cast<int>(keys.size());
  ScrollList* list = achievementScrollView.Get();
  if (!list) return;
  if (!row_) row_ = Resources::LoadTemplate(itemTemplate);
  if (row_) list->SetRowTemplate(row_->Root());
  list->firstNumber = 1;
  // The template and callback are in place before SetRowCount, which may need them to fill rows.
  list->onRow = [this](Node& cell, int index) { ScrollChange(cell, index); };
  list->SetRowCount(cellCount);
}

void AchievementView::ScrollChange(Node& cell, int index) {
  auto* item = cell.GetComponent<AchievementItem>();
  if (!item || index < 1 || index > static_cast<int>(keys.size())) return;
  // List rows count from 1 and the vectors from 0, so row 3 shows keys[2].
  const size_t i = static_cast<size_t>(index - 1);
  item->achievementView = this;
  item->key = keys[i];
  if (item->achievementBG_Image) item->achievementBG_Image->SetSprite(planetSprites[i]);
  item->CellInit();
}

void AchievementView::Close() {
  Services::Get<IMainCanvas>().SetAchieveRedpoint(AchievementData::GetInstance().AchIsReceive());
  GetNode()->SetActive(false);
}

}  // namespace vel
