// The upgrade list: row data from the live record, row drawing, clicks, the video unlock of the
// galaxy's last planet, the tutorial glow and the closing next-galaxy row.
#include "game/economy/ShopListView.h"

#include "game/cameras/IMainCamera.h"
#include "game/economy/EconomyMath.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/MainGameController.h"
#include "game/economy/NextGalaxyItem.h"
#include "game/economy/ShopJsonList.h"
#include "game/economy/ShopListViewHolder.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/IAudio.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel {

VEL_REGISTER_COMPONENT(ShopListView, [](auto& f) {
  f.Add("itemTemplate", &ShopListView::itemTemplate);
  f.Add("jsonTextAssets", &ShopListView::jsonTextAssets);
  f.Add("mainGameController", &ShopListView::mainGameController);
  f.Add("gameDataManager", &ShopListView::gameDataManager);
  f.Add("mainCameraScript", &ShopListView::mainCameraScript);
  f.Add("nextGalaxyView", &ShopListView::nextGalaxyView);
  f.Add("nextGalaxyItem", &ShopListView::nextGalaxyItem);
  f.Add("scrollRect", &ShopListView::scrollRect);
});

namespace {

constexpr Color kPriceRed{1.0f, 0.24f, 0.24f, 1.0f};
constexpr int kLockedChildren = 4;    // what a locked row shows
constexpr int kTutorialChildren = 2;  // the glow and the hand, last in the row

std::string WithNumber(std::string pattern, const std::string& value) {
  return pattern.replace(pattern.find("{0}"), 3, value);
}

void SetRowPartShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// ---- set-up ----

void ShopListView::onCreate() {
  if (!scrollRect) scrollRect = GetComponent<ScrollList>();
  galaxyIndex = GameData::GetCurrentGalaxyIndex();
  numLevel = GameData::GetMoneyNumLevel();
  diff = numLevel - galaxyIndex + 1;
  ScrollList* scroll = scrollRect.Get();
  if (!scroll) {
    Log("ShopListView: '" + GetNode()->Path() + "' has no ScrollList; the upgrade list is empty");
    return;
  }
  rowTemplate_ = Resources::LoadTemplate(itemTemplate);
  if (rowTemplate_) scroll->SetRowTemplate(rowTemplate_->Root());  // kept alive by rowTemplate_
  scroll->firstNumber = 0;
  Ref<ShopListView> self(this);
  scroll->onCreateRow = [self](Node& row) {
    if (self) self->CreateViewsHolder(row);
  };
  scroll->onRow = [self](Node& row, int number) {
    if (!self) return;
    if (auto* holder = row.GetComponent<ShopListViewHolder>()) {
      // Rows are named by the planet they show, so scripts can click "Content/Row3".
      row.name = "Row" + std::to_string(number);
      holder->index = number;
      self->UpdateViewsHolder(*holder);
    }
  };
  contentTrans = scroll->content;
}

void ShopListView::onStart() {
  // The closing row sits after the last planet and scrolls with the rows.
  if (scrollRect && nextGalaxyView) {
    scrollRect->footer = nextGalaxyView;
    nextGalaxyView->SetActive(true);
  }
  RefreshData();
  UpdateNextGalaxyItem();
  if (scrollRect) {
    scrollRect->ScrollTo(0);
    contentTrans = scrollRect->content;
    contentPanel = contentTrans;
  }
}

void ShopListView::onActivate() {
  selectedIndex = Services::On<IMainCamera>(mainCameraScript.Get()).GetShowIndex();
}

bool ShopListView::LoadRows() {
  int slot = galaxyIndex - 1;
  if (slot < 0 || slot >= static_cast<int>(jsonTextAssets.size())) {
    Log("ShopListView: no row table is set for galaxy " + std::to_string(galaxyIndex) +
        " (jsonTextAssets has " + std::to_string(jsonTextAssets.size()) + ")");
    return false;
  }
  const std::string& path = jsonTextAssets[static_cast<size_t>(slot)];
  std::shared_ptr<TextAsset> text = Resources::LoadText(path);
  if (!text) return false;  // Resources names the missing file
  std::string error;
  std::optional<ShopJsonList> rows = ParseRecord<ShopJsonList>(text->text, &error);
  if (!rows) {
    Log("ShopListView: the row table '" + path + "' is not readable (" + error +
        "); the upgrade list is empty");
    return false;
  }
  Data = std::move(rows->data);
  return true;
}

// ---- row data ----

int ShopListView::WalletPriceAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Data.size())) return 0;
  return EconomyMath::ScaleByThousands(Data[static_cast<size_t>(index)].upgradeMoney, diff);
}

bool ShopListView::IsAdLocked(int index) const {
  return index == static_cast<int>(Data.size()) - 1 &&
         !GameData::IsGalaxyLastPlanetUnlocked(galaxyIndex);
}

void ShopListView::RefreshData() {
  GameDataManager* manager = gameDataManager.Get();
  if (!manager) return;
  bool firstUse = !rowsLoaded_;
  if (firstUse) {
    rowsLoaded_ = true;  // a missing table is reported once, not every second
    LoadRows();
  }
  std::vector<PlanetData>* planets = manager->CurrentPlanetList();
  int unlocked = planets ? static_cast<int>(planets->size()) : 0;
  for (size_t i = 0; i < Data.size(); ++i) {
    ShopListEnity& row = Data[i];
    int index = static_cast<int>(i);
    if (index < unlocked) {
      const PlanetData& planet = (*planets)[i];
      row.isLocked = false;
      row.grade = planet.grade;
      row.product = manager->GetProductAtIndex(index);
      row.upgradeMoney = manager->GetUpgradeMoneyAtIndex(index);
      row.isMoneyEnough = manager->CheckAtomEnough(WalletPriceAt(index));
      row.isMaxGrade = planet.isMaxGrade;
    } else {
      row.isLocked = true;
    }
  }
  ScrollList* scroll = scrollRect.Get();
  if (!scroll) return;
  if (firstUse) {
    scroll->SetRowCount(static_cast<int>(Data.size()));
    if (Data.size() >= 2 && Data[1].isLocked && manager->GetGradeAtIndex(0) <= 100) {
      ShowGlowHand(true);
      isShowGlowHand = true;
    }
  } else {
    scroll->Refresh();
    UpdateNextGalaxyItem();
  }
}

// ---- drawing ----

ShopListViewHolder* ShopListView::CreateViewsHolder(Node& row) {
  ShopListViewHolder* holder = row.GetComponent<ShopListViewHolder>();
  if (!holder) holder = row.AddComponent<ShopListViewHolder>();
  holder->CollectViews(this);
  return holder;
}

ShopListViewHolder* ShopListView::HolderAt(int index) const {
  Node* row = scrollRect ? scrollRect->RowNode(index) : nullptr;
  return row ? row->GetComponent<ShopListViewHolder>() : nullptr;
}

void ShopListView::UpdateViewsHolder(ShopListViewHolder& h) {
  int i = h.index;
  if (i < 0 || i >= static_cast<int>(Data.size())) return;
  const ShopListEnity& d = Data[static_cast<size_t>(i)];

  // A recycled row may hold another planet's picture and name.
  if (h.shownCoverIndex != i) {
    if (h.avatarImage) h.avatarImage->SetSprite(d.cover);
    if (h.nameText) h.nameText->text = MyLanguageHelper::GetLocalizedText(d.name);
    h.shownCoverIndex = i;
    spritesLoadDict.insert(i);
  }

  if (d.isLocked) {
    h.ShowOnlyFirst(kLockedChildren);
    if (h.uiEffect) h.uiEffect->grey = 1;
    if (h.mainBtn) h.mainBtn->interactable = false;
    if (h.adsUnlockBtn) SetRowPartShown(h.adsUnlockBtn->GetNode(), false);
    return;
  }

  if (h.gradeNumText) h.gradeNumText->text = std::to_string(d.grade);
  if (h.productNumText)
    h.productNumText->text = WithNumber("{0}/s", Constants::FormatBigMoneyListItem(d.product));
  if (h.upgradeText) h.upgradeText->text = Constants::FormatBigMoneyListItem(d.upgradeMoney);

  std::span<const int> layers = GameData::GetPlanetPieces(i);
  int passed = 0;
  if (d.isMaxGrade) {
    if (h.upgradeText) {
      h.upgradeText->text = "MAX";
      h.upgradeText->color = Color::White();
    }
    if (h.upgradeImage) h.upgradeImage->color = Color::White();
    if (h.gradeProgress) h.gradeProgress->fillAmount = 1;
    // The next planet opens once this one is complete, after the finish banner has played.
    if (!Services::On<IOrbitCamera>(mainCameraScript.Get()).IsAutoRotateOn() && gameDataManager)
      gameDataManager->AddNewPlanetData(i + 1);
  } else {
    Color price = d.isMoneyEnough ? Color::White() : kPriceRed;
    if (h.upgradeText) h.upgradeText->color = price;
    if (h.upgradeImage) h.upgradeImage->color = price;
    // Progress within the current layer: the layers the grade has passed come off first.
    int r = d.grade;
    int current = layers.empty() ? 1 : layers[0];
    for (int size : layers) {
      if (size < r) {
        r -= size;
        ++passed;
      } else {
        current = size;
        break;
      }
    }
    if (h.gradeProgress)
      h.gradeProgress->fillAmount =
          current > 0 ? static_cast<float>(r) / static_cast<float>(current) : 1.0f;
  }
  if (h.layerNumText)
    h.layerNumText->text = std::to_string(d.isMaxGrade ? static_cast<int>(layers.size()) : passed);

  // A row that showed a lock (locked before, or ad-locked) gets its parts back.
  if (h.lockImg && h.lockImg->ActiveSelf()) {
    h.ShowAllButLast(kTutorialChildren);
    if (h.GetNode()->ChildCount() > 1) h.GetNode()->Child(1)->SetActive(false);
    if (h.uiEffect) h.uiEffect->grey = 0;
    if (h.mainBtn) h.mainBtn->interactable = true;
    if (h.adsUnlockBtn) SetRowPartShown(h.adsUnlockBtn->GetNode(), false);
  }

  // The galaxy's last planet shows once the one before it is complete, but upgrades only after
  // a rewarded video.
  if (IsAdLocked(i)) {
    h.ShowOnlyFirst(kLockedChildren);
    SetRowPartShown(h.lockImg.Get(), true);
    if (h.adsUnlockBtn) SetRowPartShown(h.adsUnlockBtn->GetNode(), true);
    if (h.mainBtn) h.mainBtn->interactable = false;
  }
}

void ShopListView::ShowGlowHand(bool show) {
  if (ShopListViewHolder* holder = HolderAt(0)) {
    SetRowPartShown(holder->glowImgGo.Get(), show);
    SetRowPartShown(holder->handImgGo.Get(), show);
  }
}

void ShopListView::UpdateNextGalaxyItem() {
  // Without rows (a missing table) the way on stays closed.
  if (!nextGalaxyItem || Data.empty()) return;
  int unlockNum = 0;
  for (const ShopListEnity& row : Data)
    if (!row.isMaxGrade) ++unlockNum;
  nextGalaxyItem->RefreshView(unlockNum, galaxyIndex);
}

// ---- clicks ----

void ShopListView::ClickUpgradeItemAt(int index) {
  Services::On<IMainCamera>(mainCameraScript.Get()).ShowPlanetView(index, false);
  if (index != selectedIndex) {
    // The first click on another planet's row only turns the camera there.
    selectedIndex = index;
    return;
  }
  GameDataManager* manager = gameDataManager.Get();
  if (!manager || index < 0 || index >= static_cast<int>(Data.size())) return;
  ShopListEnity& row = Data[static_cast<size_t>(index)];
  if (row.isLocked || IsAdLocked(index)) return;
  // Priced now, so a panel change since the last redraw is paid for what is bought.
  row.upgradeMoney = manager->GetUpgradeMoneyAtIndex(index);
  int price = WalletPriceAt(index);
  if (!manager->CheckAtomEnough(price)) return;
  if (manager->UpdatePlanetGradeAt(index, price)) {
    int panel = mainGameController ? mainGameController->GetPanelIncreaseNum() : 1;
    ImpactFeedback feel = panel == 100  ? ImpactFeedback::Heavy
                          : panel == 10 ? ImpactFeedback::Medium
                                        : ImpactFeedback::Light;
    Services::Get<IHaptics>().Vibrate(feel);
    Services::Get<IAudio>().PlayBubbleAudio();  // the purchase, over the press's click
  }
  RefreshData();
  if (index == 0 && isShowGlowHand) {
    ShowGlowHand(false);
    isShowGlowHand = false;
  }
  IIdleAdPacing& pacing = Services::Get<IIdleAdPacing>();
  if (pacing.ShouldPlayDefaultAds() && pacing.ClickShowProtect()) {
    pacing.ResetShowProtectTime();
    if (!Constants::IsRemovedAds()) {
      IAdsFacade& ads = Services::Get<IAdsFacade>();
      ads.IsIdleAdsReady();
      ads.ShowIdleAd();
    }
  }
}

void ShopListView::ClickUnlockByAdsAt(int index) {
  Log("ClickUnlockByAdsAt: " + std::to_string(index));
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  if (!ads.IsAdsReady(IAdsFacade::kRewardAd)) {
    ads.FillRewardAd();
    return;
  }
  // The reward stands even if the list is gone by the time the video closes.
  Ref<ShopListView> self(this);
  int galaxy = galaxyIndex;
  ads.ShowRewardVideo(
      [self, galaxy] {
        if (self)
          self->UnlockAdsSucc(galaxy);
        else
          GameData::UnlockedGalaxyLastPlanet(galaxy);
      },
      nullptr);
}

void ShopListView::UnlockAdsSucc(int galaxy) {
  GameData::UnlockedGalaxyLastPlanet(galaxy);
  if (scrollRect && !Data.empty()) scrollRect->RefreshRow(static_cast<int>(Data.size()) - 1);
}

}  // namespace vel
