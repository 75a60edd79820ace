// One row of the satellite screen: drawing its state and the buy button.
#include "game/satellites/UpSatelliteItem.h"

#include "game/economy/SatelliteData.h"
#include "game/satellites/UpSatelliteView.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"

namespace vel {

// Draws one satellite record as a list row and passes purchase clicks back to the screen. The
// screen sets id and upSatelliteView, then calls UpdateUIData, which reads the record by reference
// and shows or hides the row's parts. A click goes to the screen's BuySatellite, and the row
// redraws itself only if that succeeds. The row keeps no copy of the record, so it can be given
// another id at any time and drawn again.
VEL_REGISTER_COMPONENT(UpSatelliteItem, [](auto& f) {
  using I = UpSatelliteItem;
  f.Add("satelliteBtn", &I::satelliteBtn);
  f.Add("iconImage", &I::iconImage);
  f.Add("progressImage", &I::progressImage);
  f.Add("lockImage", &I::lockImage);
  f.Add("diamondImg", &I::diamondImg);
  f.Add("nameText", &I::nameText);
  f.Add("gainText", &I::gainText);
  f.Add("progressText", &I::progressText);
  f.Add("lockText", &I::lockText);
  f.Add("diamondText", &I::diamondText);
  f.Add("doneText", &I::doneText);
});

namespace {

// Replaces the first {0}, then the first {1}, leaving the pattern alone where a mark is missing.
// For example "{0} +{1}%" with "Boost" and "20" gives "Boost +20%". The second search runs over
// the already filled text, so a must not itself contain "{1}".
std::string FillTerms(std::string pattern, const std::string& a, const std::string& b) {
  if (size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, a);
  if (size_t at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, b);
  return pattern;
}

}  // namespace

void UpSatelliteItem::onStart() {
  // UpdateUIData calls this on every redraw, so wired_ keeps the listener single; a second one
  // would try to buy twice on one click.
  if (satelliteBtn && !wired_) {
    wired_ = true;
    Ref<UpSatelliteItem> self(this);
    satelliteBtn->onClick.AddListener([self] {
      if (self) self->GetSateBtnClick();
    });
  }
}

void UpSatelliteItem::SetShown(Component* part, bool shown) {
  if (part) part->GetNode()->SetActive(shown);
}

void UpSatelliteItem::SetShown(Node* part, bool shown) {
  if (part) part->SetActive(shown);
}

void UpSatelliteItem::UpdateUIData() {
  onStart();  // rows drawn before their first frame are wired here
  UpSatelliteView* view = upSatelliteView.Get();
  // An id of -1 (not assigned yet) or one past the list leaves the row as it was last drawn.
  if (!view || id < 0 || id >= static_cast<int>(view->sateDatas.size())) return;
  SateData& sate = view->sateDatas[static_cast<size_t>(id)];
  unLockPlaneIndex = sate.planetIndex;
  if (nameText) nameText->text = MyLanguageHelper::GetLocalizedText(sate.name);
  // The bar has no middle state: level 0 draws it empty, level 1 or more draws it full.
  if (progressImage) progressImage->fillAmount = sate.level <= 0 ? 0.0f : 1.0f;
  if (lockText)
    lockText->text =
        FillTerms("{0}\n{1}", MyLanguageHelper::GetLocalizedText(sate.unlockPlanetName),
                  MyLanguageHelper::GetLocalizedText("Unlock"));
  if (iconImage && id < static_cast<int>(view->sateIcon.size()))
    iconImage->SetSprite(view->sateIcon[static_cast<size_t>(id)]);
  if (gainText)
    gainText->text = FillTerms("{0} +{1}%", MyLanguageHelper::GetLocalizedText("Boost"),
                               std::to_string(sate.gain));
  // This writes into the screen's own record, so the change is part of what the screen saves
  // later. It only ever sets unlock, never clears it.
  if (!sate.unlock && SatelliteData::IsAvailableAt(sate, view->planetIndex)) sate.unlock = true;
  // Three looks: locked (the lock and the planet that opens it), for sale (the button with its
  // price) and owned ("Completed").
  bool owned = sate.unlock && sate.level > 0;
  bool forSale = sate.unlock && sate.level <= 0;
  if (satelliteBtn) satelliteBtn->interactable = forSale;
  SetShown(satelliteBtn.Get(), forSale);
  SetShown(lockImage.Get(), !sate.unlock);
  SetShown(lockText.Get(), !sate.unlock);
  SetShown(diamondImg.Get(), forSale);
  SetShown(diamondText.Get(), forSale);
  SetShown(doneText.Get(), owned);
  if (forSale && diamondText) diamondText->text = std::to_string(SatelliteData::kPriceDiamonds);
  if (owned && doneText) doneText->text = MyLanguageHelper::GetLocalizedText("Completed");
  if (iconImage) iconImage->grey = sate.unlock ? 0.0f : 1.0f;
}

void UpSatelliteItem::GetSateBtnClick() {
  UpSatelliteView* view = upSatelliteView.Get();
  if (view && view->BuySatellite(id)) UpdateUIData();
}

}  // namespace vel
