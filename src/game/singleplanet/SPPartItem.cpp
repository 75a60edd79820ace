// A row of the single-planet parts list.
#include "game/singleplanet/SPPartItem.h"

#include "game/hud/MoneyText.h"
#include "game/hud/Palette.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/singleplanet/SPDataMananger.h"
#include "game/singleplanet/SPGameController.h"
#include "platform/content.h"
#include "platform/tools.h"

namespace vel {

// Bind ties a row to a part index and a roster, hooks up the button and finishes with Refresh,
// which rewrites the widgets from the roster's data manager. A click goes back through the
// roster's ClickPartRow, so the row itself changes no money or grade. Refresh needs an earlier
// Bind: without a roster or its data manager it returns and leaves the widgets as they were.
VEL_REGISTER_COMPONENT(SPPartItem, [](auto& f) {
  f.Add("nameText", &SPPartItem::nameText);
  f.Add("gradeText", &SPPartItem::gradeText);
  f.Add("productText", &SPPartItem::productText);
  f.Add("priceText", &SPPartItem::priceText);
  f.Add("doneText", &SPPartItem::doneText);
  f.Add("gradeProgress", &SPPartItem::gradeProgress);
  f.Add("upgradeBtn", &SPPartItem::upgradeBtn);
});

void SPPartItem::Bind(int partIndex, SPGameController* roster) {
  index = partIndex;
  roster_ = roster;
  // The flag keeps a repeated Bind from adding a second listener, which would call ClickPartRow
  // twice per click. The listener reads index and roster_ when clicked, so a rebound row acts on
  // its new part.
  if (upgradeBtn && !wired_) {
    wired_ = true;
    Ref<SPPartItem> self(this);
    upgradeBtn->onClick.AddListener([self] {
      if (self && self->roster_) self->roster_->ClickPartRow(self->index);
    });
  }
  if (nameText)
    nameText->text = MyLanguageHelper::GetLocalizedText("SP_Part_" + std::to_string(index + 1));
  Refresh();
}

void SPPartItem::Refresh() {
  SPGameController* roster = roster_.Get();
  SPDataMananger* data = roster ? roster->gameDataManager.Get() : nullptr;
  if (!data) return;
  bool known = index >= 0 && index < data->PartCount();
  GetNode()->SetActive(known);
  if (!known) return;
  int grade = data->GetGradeAtIndex(index), max = data->GetMaxGradeAtIndex(index);
  if (gradeText) gradeText->text = std::to_string(grade) + " / " + std::to_string(max);
  // A maximum of 0 shows a full bar instead of dividing by zero, in line with the complete test
  // below, where 0 >= 0 holds.
  if (gradeProgress)
    gradeProgress->fillAmount = max > 0 ? static_cast<float>(grade) / static_cast<float>(max) : 1;
  if (productText) {
    // Multiplied in 64 bits and capped before narrowing to int. Index 2 at grade 10 shows 3 * 10 =
    // 30 per second.
    long long each = static_cast<long long>(index + 1) * grade;
    productText->text = MoneyText(static_cast<int>(std::min<long long>(each, 2147483647))) + " /s";
  }
  bool complete = grade >= max;
  if (upgradeBtn) {
    upgradeBtn->GetNode()->SetActive(!complete);
    upgradeBtn->interactable = !complete;
  }
  if (doneText) {
    doneText->GetNode()->SetActive(complete);
    if (complete) doneText->text = MyLanguageHelper::GetLocalizedText("Completed");
  }
  if (priceText && !complete) {
    int price = data->GetUpgradeMoneyAtIndex(index);
    priceText->text = MoneyText(price);
    priceText->color =
        ColorTools::HexToColor(data->CheckAtomEnough(price) ? Palette::Text : Palette::Alert);
  }
}

}  // namespace vel
