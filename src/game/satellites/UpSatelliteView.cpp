// The satellite screen: loading the galaxy's satellites, drawing rows, buying and closing.
#include "game/satellites/UpSatelliteView.h"

#include "game/economy/GameDataManager.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/MainGameController.h"
#include "game/economy/SatelliteData.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/satellites/UpSatelliteItem.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

// Loads the current galaxy's satellite records, feeds them to a scroll list and handles purchases.
// onStart starts LoadSatellites, which fills sateDatas and sateIcon, works out availability and
// then gives the list its row count. For each row the list calls ScrollChange, which binds an
// UpSatelliteItem to a record; the row calls BuySatellite when clicked. All of them work on
// sateDatas, which BuySatellite and Close write back under galaxyIndex.
VEL_REGISTER_COMPONENT(UpSatelliteView, [](auto& f) {
  using V = UpSatelliteView;
  f.Add("panelView", &V::panelView);
  f.Add("scrollList", &V::scrollList);
  f.Add("titleText", &V::titleText);
  f.Add("itemTemplate", &V::itemTemplate);
});

VEL_REGISTER_ACTIONS(UpSatelliteView, [](auto& a) { a.Add("Close", &UpSatelliteView::Close); });

std::string UpSatelliteView::IconPath(int galaxyIndex, const std::string& name) {
  return "Sprites/Satellite/" + std::to_string(galaxyIndex) + "/" + name;
}

int UpSatelliteView::LastUnlockedPlanet() {
  // The live record when the main scene runs (it may be ahead of the stored one), else the
  // stored one.
  Node* container = SceneManager::Find("MainContainer");
  // The result is an index, not a count: three unlocked planets give 2, and an empty or missing
  // list gives -1.
  if (auto* manager = container ? container->GetComponent<GameDataManager>() : nullptr)
    if (std::vector<PlanetData>* list = manager->CurrentPlanetList())
      return static_cast<int>(list->size()) - 1;
  std::optional<std::vector<PlanetData>> stored = GameData::CurrentPlanetList();
  return stored ? static_cast<int>(stored->size()) - 1 : -1;
}

void UpSatelliteView::onStart() {
  if (panelView) {
    // Starts at a quarter of full size and grows to 1 in 0.3 s; OutBack overshoots slightly before
    // it settles.
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("Satellite");
  loadCoro = StartRoutine(LoadSatellites());
}

Routine UpSatelliteView::LoadSatellites() {
  galaxyIndex = GameData::GetCurrentGalaxyIndex();
  sateDatas = SatelliteData::GetSateData(galaxyIndex);
  co_await NextFrame();
  sateIcon.clear();
  pictures_.clear();
  for (const SateData& s : sateDatas) {
    if (!SatelliteData::IsSafeName(s.name)) {
      Log("UpSatelliteView: the saved satellite name '" + s.name +
          "' is not a resource name (letters, digits and '_' only); its row shows no picture");
      // The empty entry keeps sateIcon in step with sateDatas, since rows index both with the same
      // id. The pictures_ list may be shorter, as it is never indexed here.
      sateIcon.emplace_back();
      continue;
    }
    sateIcon.push_back(IconPath(galaxyIndex, s.name));
    pictures_.push_back(Resources::LoadPicture(sateIcon.back()));
  }
  co_await NextFrame();
  planetIndex = LastUnlockedPlanet();
  // Every row's availability, not only the rows drawn, so closing stores all of it.
  for (SateData& s : sateDatas)
    if (SatelliteData::IsAvailableAt(s, planetIndex)) s.unlock = true;
  ScrollList* scroll = scrollList.Get();
  if (!scroll) {
    Log("UpSatelliteView: '" + GetNode()->Path() + "' has no scroll list; no satellites shown");
    co_return;
  }
  rowTemplate_ = Resources::LoadTemplate(itemTemplate);
  if (!rowTemplate_) co_return;  // Resources names the missing template
  // The template, the first number and the row handler are set before the row count, so they are
  // in place by the time the list has rows to fill.
  scroll->SetRowTemplate(rowTemplate_->Root());
  // Rows count from 1 and records from 0; ScrollChange takes the 1 off again, so row 1 shows
  // sateDatas[0].
  scroll->firstNumber = 1;
  Ref<UpSatelliteView> self(this);
  // The handler holds a Ref and tests it, because the list could call it after this screen has
  // been destroyed.
  scroll->onRow = [self](Node& row, int number) {
    if (self) self->ScrollChange(row, number);
  };
  scroll->SetRowCount(static_cast<int>(sateDatas.size()));
}

void UpSatelliteView::ScrollChange(Node& row, int number) {
  auto* item = row.GetComponent<UpSatelliteItem>();
  int id = number - 1;
  if (!item || id < 0 || id >= static_cast<int>(sateDatas.size())) {
    Log("UpSatelliteView: row " + std::to_string(number) + " has no satellite (the galaxy has " +
        std::to_string(sateDatas.size()) + "); it is left empty");
    return;
  }
  row.name = "Sate" + std::to_string(id);
  // A recycled row still carries the id of the satellite it showed before, so both the id and the
  // screen are set before drawing.
  item->id = id;
  item->upSatelliteView = this;
  item->UpdateUIData();
}

bool UpSatelliteView::BuySatellite(int id) {
  if (id < 0 || id >= static_cast<int>(sateDatas.size())) return false;
  SateData& sate = sateDatas[static_cast<size_t>(id)];
  // Only level 0 can be bought, and a purchase sets level 1, so a repeated click on the same
  // satellite ends here without a second charge.
  if (sate.level != 0 || !sate.unlock) return false;
  if (!Constants::CheckDiamondEnough(SatelliteData::kPriceDiamonds)) return false;
  // Every check that can refuse the purchase comes before this line, so diamonds are taken only
  // when the satellite is then marked as owned.
  Constants::AddDiamondCount(-SatelliteData::kPriceDiamonds);
  sate.level = 1;
  sate.isGet = true;
  // Stored with the diamonds, so leaving the scene or losing the process keeps what was paid.
  SatelliteData::SaveSateData(galaxyIndex, sateDatas);
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Medium);
  UpSatellite(sate);
  return true;
}

void UpSatelliteView::UpSatellite(const SateData& sate) {
  Node* container = SceneManager::Find("MainContainer");
  // Outside the main scene there is no MainContainer and this step is skipped; the purchase is
  // already saved by then.
  if (auto* roster = container ? container->GetComponent<MainGameController>() : nullptr)
    roster->UpgradeSatellite(sate);
  Services::On<IMainCanvas>(SceneManager::Find("Canvas")).RefreshDiamond();
}

void UpSatelliteView::Close() {
  // An empty list means that no records were loaded, and saving it would replace the galaxy's
  // stored list with nothing.
  if (!sateDatas.empty()) SatelliteData::SaveSateData(galaxyIndex, sateDatas);
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
