// GalaxyView: the galaxy list, its completion and locks, the balances and the first-visit guide.
#include "game/galaxy/GalaxyView.h"

#include <algorithm>
#include <cmath>

#include "game/galaxy/ContextManager.h"
#include "game/galaxy/SystemBtnItem.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/rewards/ILoginStreak.h"
#include "game/rewards/IPurchases.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/tools.h"

namespace vel {

// Fills the galaxy map's screen and runs its timed hints. On every enter, InitData turns the
// progress record into percentArray, then Inint sets up the list, whose row callback ScrollChange
// reads that array; the percentages must therefore be ready before the rows are. A language change
// refills the visible rows from the same array without reading the record again. Each timed hint
// keeps its routine handle, so that showing it again first stops the earlier timer.
VEL_REGISTER_COMPONENT(GalaxyView, [](auto& f) {
  f.Add("bottomPanel", &GalaxyView::bottomPanel);
  f.Add("galaxyList", &GalaxyView::galaxyList);
  f.Add("itemTemplate", &GalaxyView::itemTemplate);
  f.Add("systemSprites", &GalaxyView::systemSprites);
  f.Add("systemNames", &GalaxyView::systemNames);
  f.Add("tutorHand", &GalaxyView::tutorHand);
  f.Add("tutorHandHole", &GalaxyView::tutorHandHole);
  f.Add("titleTextGo", &GalaxyView::titleTextGo);
  f.Add("topViewGo", &GalaxyView::topViewGo);
  f.Add("systemBoxObj", &GalaxyView::systemBoxObj);
  f.Add("diamondText", &GalaxyView::diamondText);
  f.Add("energyText", &GalaxyView::energyText);
  f.Add("yourGalaxyText", &GalaxyView::yourGalaxyText);
  f.Add("lockTipText", &GalaxyView::lockTipText);
});

VEL_REGISTER_ACTIONS(GalaxyView, [](auto& a) {
  a.Add("SettingBtnOnClick", &GalaxyView::SettingBtnOnClick);
  a.Add("ClickRemoveAds", &GalaxyView::ClickRemoveAds);
  a.Add("ClickIapRestore", &GalaxyView::ClickIapRestore);
  a.Add("BlackHoleOnClick", &GalaxyView::BlackHoleOnClick);
  a.Add("HideTutorHandHole", &GalaxyView::HideTutorHandHole);
});

namespace {
// Only the first "{0}" is replaced, and a text without one comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& value) {
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

// Copies the registered fields only. The listener id stays 0 in the copy, so its own onCreate
// registers a listener bound to the copy; percentages, routines and the row template are also
// built afresh.
GalaxyView::GalaxyView(const GalaxyView& o)
    : AnimateView(o),
      bottomPanel(o.bottomPanel),
      galaxyList(o.galaxyList),
      itemTemplate(o.itemTemplate),
      systemSprites(o.systemSprites),
      systemNames(o.systemNames),
      tutorHand(o.tutorHand),
      tutorHandHole(o.tutorHandHole),
      titleTextGo(o.titleTextGo),
      topViewGo(o.topViewGo),
      systemBoxObj(o.systemBoxObj),
      diamondText(o.diamondText),
      energyText(o.energyText),
      yourGalaxyText(o.yourGalaxyText),
      lockTipText(o.lockTipText) {}

void GalaxyView::onCreate() {
  // A nonzero id means the listener is already registered, so a repeated onCreate does not add a
  // second.
  if (!languageListener_)
    languageListener_ = Localization::AddListener([this] { RefreshLocalText(); }, this);
}

void GalaxyView::OnEnter(BaseContext& context) {
  // The base activates the node first, before Inint starts routines on this view.
  AnimateView::OnEnter(context);
  Inint();
}

void GalaxyView::OnExit(BaseContext& context) { AnimateView::OnExit(context); }

void GalaxyView::OnPause(BaseContext&) { SetTrigger("OnExit"); }

// Only the trigger fires. Inint does not run again, so the list and the atom balance still show
// what the last enter read.
void GalaxyView::OnResume(BaseContext&) { SetTrigger("OnEnter"); }

int GalaxyView::PercentOf(const AllPlanetData& record, int galaxy) {
  // Galaxies 5 and 6 have no completion here and count as 0.
  if (galaxy < 1 || galaxy > 4) return 0;
  const std::vector<PlanetData>* list = record.PlanetList(galaxy);
  if (!list) return 0;
  const int count = static_cast<int>(list->size());
  // Galaxy 1 has ten steps (nine bodies, the last one finished), the others nine.
  const int bodies = galaxy == 1 ? 9 : 8;
  const float steps = galaxy == 1 ? 10.0f : 9.0f;
  // The exact count also guards the index of the last body. With all bodies present but the last
  // one unfinished, galaxy 1 gives 90 and galaxy 2 gives 88 (800 / 9, truncated).
  if (count == bodies && (*list)[static_cast<size_t>(bodies - 1)].isMaxGrade) return 100;
  return static_cast<int>(static_cast<float>(count) * 100.0f / steps);
}

bool GalaxyView::IsLocked(const std::array<int, kGalaxyCount>& percents, int galaxy) {
  if (galaxy <= 1) return false;
  if (galaxy > kGalaxyCount) return true;
  // The array starts at galaxy 1, so galaxy 3 reads index 1, which is galaxy 2's percentage: 80
  // keeps it locked, 81 opens it. In galaxy 1, eight bodies give 80 and nine give 90, so galaxy 2
  // needs the ninth. Galaxy 6 depends on galaxy 5, whose entry InitData leaves at 0.
  return percents[static_cast<size_t>(galaxy - 2)] < kUnlockPercent;
}

void GalaxyView::InitData() {
  allGameData = GameData::GetAllGameData();
  percentArray.fill(0);
  for (int g = 1; g <= 4; ++g) percentArray[static_cast<size_t>(g - 1)] = PercentOf(allGameData, g);
  if (percentArray[3] == 100 && tutorHandHole) {
    tutorHandHole->SetActive(true);
    // Entering again within 3 s would otherwise let the first timer hide the hint early.
    StopRoutine(showHandHoleCoro);
    showHandHoleCoro = StartRoutine(ShowHandHole());
  }
}

Routine GalaxyView::ShowHandHole() {
  co_await Wait(3.0f);
  HideTutorHandHole();
}

void GalaxyView::Inint() {
  InitData();
  if (ScrollList* list = galaxyList.Get()) {
    // Loaded once and held by the view, because the list is given the template's root node.
    if (!rowTemplate_) rowTemplate_ = Resources::LoadTemplate(itemTemplate);
    if (rowTemplate_) list->SetRowTemplate(rowTemplate_->Root());
    list->firstNumber = 1;
    list->onRow = [this](Node& cell, int index) { ScrollChange(cell, index); };
    // Comes last, so that the template, the numbering from 1 and the callback are in place for any
    // row it makes.
    list->SetRowCount(kGalaxyCount);
  }
  if (Constants::IsFirstPlay()) {
    if (Text* title = titleTextGo.Get()) {
      title->text = MyLanguageHelper::GetLocalizedText("MilkyWay");
      title->GetNode()->SetActive(true);
    }
    if (topViewGo) topViewGo->SetActive(false);
    StopRoutine(showTutorHandCoro);
    showTutorHandCoro = StartRoutine(ShowTutorHand());
    Services::Get<ILoginStreak>().ClearLoginDay();
  } else {
    // Both branches set the title and the top bar, since the same view can be entered again after
    // the first visit is over.
    if (titleTextGo) titleTextGo->GetNode()->SetActive(false);
    if (topViewGo) topViewGo->SetActive(true);
  }
  if (systemBoxObj) systemBoxObj->SetActive(true);
  UpdateDiamondText();
  UpdateEnergyText();
  if (yourGalaxyText) yourGalaxyText->text = MyLanguageHelper::GetLocalizedText("YourGalaxy");
}

Routine GalaxyView::ShowTutorHand() {
  co_await Wait(2.0f);
  if (tutorHand) tutorHand->SetActive(true);
}

void GalaxyView::ScrollChange(Node& cell, int index) {
  SystemBtnItem* item = cell.GetComponent<SystemBtnItem>();
  // Must come before the index is turned into an unsigned one: 0 would wrap to a huge value and
  // read far outside the arrays.
  if (!item || index < 1 || index > kGalaxyCount) return;
  const size_t i = static_cast<size_t>(index - 1);
  systemBtnItem = item;
  item->systemIndex = index;
  cell.name = "Galaxy_" + std::to_string(index);  // a stable path for scripts and tests
  // The name and picture lists come from content and may hold fewer than six entries, so each is
  // checked before it is read.
  if (item->systemNameText && i < systemNames.size())
    item->systemNameText->text = MyLanguageHelper::GetLocalizedText(systemNames[i]);
  if (item->systemLvText) item->systemLvText->text = std::to_string(percentArray[i]) + "%";
  if (item->systemLVProgress)
    item->systemLVProgress->fillAmount = static_cast<float>(percentArray[i]) / 100.0f;
  if (item->systemImage && i < systemSprites.size()) item->systemImage->SetSprite(systemSprites[i]);
  // Set both ways, because a cell may be filled more than once and could still carry its previous
  // state.
  if (IsLocked(percentArray, index))
    item->Lock();
  else
    item->UnLock();
}

void GalaxyView::UpdateDiamondText() {
  if (diamondText) diamondText->text = std::to_string(Constants::GetDiamondCount());
}

void GalaxyView::UpdateEnergyText() {
  // Uses the record read by the last InitData, unlike the diamonds, which are asked for afresh.
  // Calling this alone does not pick up atoms earned since.
  if (energyText) energyText->text = Constants::FormatBigMoney(allGameData.atomNum);
}

void GalaxyView::ShowGalaxyLockTip(int galaxy) {
  if (!lockTipText) return;
  // The name list starts at 0, so a tip for galaxy 3 takes index 1, the name of galaxy 2. The
  // clamp keeps a galaxy below 2 from giving a negative index.
  const int before = std::clamp(galaxy - 2, 0, 3);
  std::string name =
      static_cast<size_t>(before) < systemNames.size()
          ? MyLanguageHelper::GetLocalizedText(systemNames[static_cast<size_t>(before)])
          : std::string();
  lockTipText->text = ReplaceFirst(MyLanguageHelper::GetLocalizedText("Tip_GalaxyLock"), name);
  // A second tap restarts the 1.5 s. Otherwise the first tap's timer would hide the new tip too
  // soon.
  StopRoutine(showLockTipCoro);
  showLockTipCoro = StartRoutine(ShowLockTip());
}

Routine GalaxyView::ShowLockTip() {
  Text* tip = lockTipText.Get();
  if (!tip) co_return;
  tip->color = ColorTools::HexToRGBAColor("FFFFFF33");
  // The previous fade may still be running and would go on writing the colour. The new one raises
  // the opacity from about 0.2 to 0.67 in half a second.
  lockTipTweener.Kill();
  lockTipTweener = Tween::Tint(tip, ColorTools::HexToRGBAColor("FFFFFFAA"), 0.5f);
  tip->GetNode()->SetActive(true);
  co_await Wait(1.5f);
  // The text may have been destroyed during the wait, so the reference is tested again instead of
  // using the pointer taken before it.
  if (lockTipText) lockTipText->GetNode()->SetActive(false);
}

void GalaxyView::HideBottomPanel() {
  if (Node* panel = bottomPanel.Get()) {
    if (auto* rt = panel->GetComponent<RectTransform>()) {
      // 500 units down, or below the screen's edge for a panel taller than that.
      float to = -std::max(500.0f, rt->Size().y + 20.0f);
      // The target is a position, not a distance: a panel 400 high goes to -500, one 600 high to
      // -620. Each step reads x again, so only y is changed.
      Tween::ToFloat(
          panel, [rt] { return rt->AnchoredPosition().y; },
          [rt](float y) {
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
          },
          to, 1.0f);
    }
  }
  if (tutorHand) tutorHand->SetActive(false);
  HideTutorHandHole();
  // Hiding the hand is not enough: a flight begun within the first 2 s would still have it appear
  // when the routine's wait ends.
  StopRoutine(showTutorHandCoro);
  if (titleTextGo) titleTextGo->GetNode()->SetActive(false);
}

void GalaxyView::HideTopUI() {
  if (topViewGo) topViewGo->SetActive(false);
}

void GalaxyView::SettingBtnOnClick() {
  // Checked before the push, so a missing template leaves the stack as it is and the map is not
  // paused. The static flag keeps repeated taps from filling the log.
  if (!Resources::Exists(UIType::SettingView_().Path, AssetKind::Template)) {
    static bool logged = false;
    if (!logged) Log("GalaxyView: no settings screen yet at '" + UIType::SettingView_().Path + "'");
    logged = true;
    return;
  }
  if (ContextManager* stack = ContextManager::GetInstance())
    stack->Push(std::make_unique<SettingViewContext>());
}

void GalaxyView::ClickRemoveAds() { Services::Get<IPurchases>().BuyRemoveAds(); }

void GalaxyView::ClickIapRestore() { Services::Get<IPurchases>().RestorePurchases(); }

void GalaxyView::BlackHoleOnClick() {
  if (!Resources::Exists("Views/Home/HoleAdsView", AssetKind::Template)) {
    static bool logged = false;
    if (!logged) Log("GalaxyView: no black hole offer yet at 'Views/Home/HoleAdsView'");
    logged = true;
    return;
  }
  // Placed under this view's node instead of being pushed on the stack, so the map is not paused
  // and the pop-up can ask its parent through IGalaxyMap.
  Resources::Instantiate("Views/Home/HoleAdsView", GetNode());
}

void GalaxyView::OpenTitle() {
  if (systemBoxObj) systemBoxObj->SetActive(true);
  UpdateDiamondText();
}

void GalaxyView::RefreshLocalText() {
  if (yourGalaxyText) yourGalaxyText->text = MyLanguageHelper::GetLocalizedText("YourGalaxy");
  // Rows out of view need nothing here: they are translated when the list fills them through
  // ScrollChange.
  if (ScrollList* list = galaxyList.Get())
    for (int row : list->VisibleRows())
      if (Node* cell = list->RowNode(row)) ScrollChange(*cell, row);
}

void GalaxyView::HideTutorHandHole() {
  if (tutorHandHole) tutorHandHole->SetActive(false);
}

}  // namespace vel
