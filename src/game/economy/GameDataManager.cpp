// The live progress record of the main scene, its production tick and its save points.
#include "game/economy/GameDataManager.h"

#include <climits>
#include <cmath>

#include "game/achievements/IAchievementStore.h"
#include "game/economy/EconomyMath.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/MainGameController.h"
#include "game/economy/SaveNoticeView.h"
#include "game/models/IPlanetModel.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveKeeper.h"
#include "game/progress/SaveNotices.h"
#include "game/settings/IHaptics.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {

// Keeps the live progress record in memory and moves it through a loop: creation loads it, a
// repeating routine adds experience and production to it, upgrades spend from it, and the save
// points write it back. Galaxy-dependent code reaches the planets through CurrentPlanetList, which
// also refreshes galaxyIndex, so that call has to come before any use of the index. Wallet changes
// go through AddAtom and ReduceAtomCount, which keep the screen readout in step. All saving
// funnels through SaveAt, whose flags decide whether an emptied stored text is respected and
// whether a failure may open a notice.
VEL_REGISTER_COMPONENT(GameDataManager, [](auto& f) {
  f.Add("mainCanvasController", &GameDataManager::mainCanvasController);
  f.Add("mainGameController", &GameDataManager::mainGameController);
  f.Add("moneyBonusMulti", &GameDataManager::moneyBonusMulti);
});

IMainCanvas& GameDataManager::Canvas() const {
  return Services::On<IMainCanvas>(mainCanvasController.Get());
}

// Without a roster the step is a single piece, so pricing and upgrading still work.
int GameDataManager::PanelIncreaseNum() const {
  return mainGameController ? mainGameController->GetPanelIncreaseNum() : 1;
}

// ---- start-up ----

void GameDataManager::onCreate() {
  galaxyIndex = GameData::GetCurrentGalaxyIndex();
  if (galaxyIndex < 1 || galaxyIndex > AllPlanetData::kGalaxyCount) {
    // An index below 1 becomes 1 and one above the range becomes the last galaxy. The result is
    // also written to the preference, because CurrentPlanetList rereads it on each call and would
    // otherwise bring the bad index back.
    int fixed = galaxyIndex < 1 ? 1 : AllPlanetData::kGalaxyCount;
    Log("GameDataManager: the saved galaxy index " + std::to_string(galaxyIndex) +
        " is outside 1..6; galaxy " + std::to_string(fixed) + " is played instead");
    galaxyIndex = fixed;
    GameData::SetCurrentGalaxyIndex(fixed);
  }
  InitialData();
  // Remembered separately because galaxyIndex follows the preference, which can change while this
  // scene is still running; the achievements must be saved to the set that was loaded here.
  achievementGalaxy_ = galaxyIndex;
  Services::Get<IAchievementStore>().InitData(achievementGalaxy_ - 1);
}

void GameDataManager::InitialData() {
  nowAllPlanetData = GameData::GetAllGameData();
  std::vector<PlanetData>* list = CurrentPlanetList();
  if (list && list->empty()) {
    // A galaxy entered for the first time starts with its Sun.
    GameData::AddNewPlanet(0);
    // AddNewPlanet works on the stored progress, so the live copy is read again to pick up the new
    // planet.
    nowAllPlanetData = GameData::GetAllGameData();
  }
  Canvas().ChangeProductSpeedText(GetAllAtomProduct());
  moneyBonusMulti = 1.0f;
}

void GameDataManager::onStart() {
  if (mainGameController) mainGameController->InitGalaxy();
  addAtomCorou = StartRoutine(AddAtomCorou());
  autoSaveCorou = StartRoutine(AutoSaveCorou());
  SaveKeeper::Ensure();
  SaveNoticeView::ShowPending(mainCanvasController.Get());
  if (mainGameController) {
    std::vector<PlanetData>* list = CurrentPlanetList();
    mainGameController->InitPlanetModels(list ? *list : std::vector<PlanetData>{});
  }
}

// Step k of the routine comes k * 0.2 s of game time after the routine starts; every fifth step
// pays a second of production and redraws the upgrade list.
Routine GameDataManager::AddAtomCorou() {
  int counter = 0;
  for (;;) {
    co_await Wait(kStepSeconds);
    ++counter;
    AddEX(1);
    if (counter >= kStepsPerPayment) {
      // The boost is applied here and not in GetAllAtomProduct, so the production readout stays
      // unboosted. The product rounds up: 7 atoms at 1.5 give 10.5 and pay 11.
      AddAtom(EconomyMath::CeilTimes(moneyBonusMulti, GetAllAtomProduct()));
      if (mainGameController) mainGameController->RefreshListData();
      counter = 0;
    }
  }
}

// ---- planets ----

std::vector<PlanetData>* GameDataManager::CurrentPlanetList() {
  // Reread on each call, so galaxyIndex is current for code that runs after this. The returned
  // pointer leads into the live record: edits through it are edits of the progress to be saved.
  galaxyIndex = GameData::GetCurrentGalaxyIndex();
  return nowAllPlanetData.PlanetList(galaxyIndex);
}

int GameDataManager::GetGradeAtIndex(int index) {
  std::vector<PlanetData>* list = CurrentPlanetList();
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return 0;
  return (*list)[static_cast<size_t>(index)].grade;
}

int GameDataManager::GetProductAtIndex(int index) {
  return GameData::GetPlanetProduct(index, GetGradeAtIndex(index));
}

int GameDataManager::GetAllAtomProduct() {
  std::vector<PlanetData>* list = CurrentPlanetList();
  // Each planet yields (index + 1) * grade: grades 10, 5 and 2 on planets 0 to 2 give 10 + 10 + 6
  // = 26. The sum is kept wide and clamped afterwards, so it cannot wrap.
  long long sum = 0;
  if (list)
    for (const PlanetData& p : *list) sum += static_cast<long long>(p.index + 1) * p.grade;
  int total = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
  int moneyLevel = GameData::GetMoneyNumLevel();
  if (moneyLevel == 0) return total;
  // In a galaxy below the wallet's unit (revisited after a higher one) production shrinks.
  return EconomyMath::DivideByPowerOfTen(total, 3 * (moneyLevel + 1 - galaxyIndex));
}

// ---- wallet ----

void GameDataManager::AddAtom(int add) {
  // Added in 64 bits so that overflow can be seen: 2147483000 + 1000 passes INT_MAX and the wallet
  // becomes kOverflowWallet.
  long long sum = static_cast<long long>(nowAllPlanetData.atomNum) + add;
  if (sum > INT_MAX) {
    sum = kOverflowWallet;
  } else if (sum < 0) {
    Log("GameDataManager: adding " + std::to_string(add) + " atoms to a wallet of " +
        std::to_string(nowAllPlanetData.atomNum) + " would go below zero; the wallet is set to 0");
    sum = 0;
  }
  nowAllPlanetData.atomNum = static_cast<int>(sum);
  Canvas().ChangeAtomText(nowAllPlanetData.atomNum);
}

bool GameDataManager::CheckAtomEnough(int needMoney) const {
  return nowAllPlanetData.atomNum >= needMoney;
}

void GameDataManager::ReduceAtomCount(int count) {
  // Clamped only to the 32-bit range, with no floor at zero as in AddAtom; callers must have
  // checked the balance.
  long long left = static_cast<long long>(nowAllPlanetData.atomNum) - count;
  nowAllPlanetData.atomNum =
      left < INT_MIN ? INT_MIN : (left > INT_MAX ? INT_MAX : static_cast<int>(left));
  Canvas().ChangeAtomText(nowAllPlanetData.atomNum);
}

// ---- experience and level ----

void GameDataManager::AddEX(int add) {
  int need = GameData::GetUpgradeLeveEx(nowAllPlanetData.level);
  // With a need of 100 and steps of 1, experience rises to 99; the next step fails this test,
  // leaves it at 99 and shows the level-up button instead.
  if (static_cast<long long>(nowAllPlanetData.ex) + add < need) {
    nowAllPlanetData.ex += add;
    Canvas().SetLevelProgress(static_cast<float>(nowAllPlanetData.ex) / static_cast<float>(need));
  } else {
    // Experience stops one short of the need until the player levels up.
    Canvas().ShowLevelUpReady();
  }
}

void GameDataManager::UpgradeLevel() {
  // The highest level this can reach is LevelMax - 1.
  if (nowAllPlanetData.level + 1 >= GameData::LevelMax) {
    Log("升级失败，已经最大等级");
    return;
  }
  nowAllPlanetData.level += 1;
  nowAllPlanetData.ex = 0;
}

// ---- upgrades ----

int GameDataManager::GetUpgradeMoneyAtIndex(int index) {
  CurrentPlanetList();  // refreshes galaxyIndex
  // Upgrades cost double in galaxies 3 and 4.
  long long m = (galaxyIndex == 3 || galaxyIndex == 4) ? 2 : 1;
  int grade = GetGradeAtIndex(index);
  int n = PanelIncreaseNum();
  long long price;
  if (n == 1) {
    price = m * GameData::GetUpgradeMoney(index, grade);
  } else {
    // The sum of n single-piece prices, taken from its two end points.
    long long first = GameData::GetUpgradeMoney(index, grade);
    long long last = GameData::GetUpgradeMoney(index, grade + n);
    price = m * (first + last) * n / 2;
  }
  return price > INT_MAX ? INT_MAX : (price < INT_MIN ? INT_MIN : static_cast<int>(price));
}

bool GameDataManager::UpdatePlanetGradeAt(int index, int price) {
  int n = PanelIncreaseNum();
  std::vector<PlanetData>* list = CurrentPlanetList();
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return false;
  PlanetData& planet = (*list)[static_cast<size_t>(index)];
  int max = GameData::GetPlanetGradeMax(index);
  // Also sets the flag on a record that reached the maximum without it.
  if (planet.grade >= max) {
    planet.isMaxGrade = true;
    return false;
  }
  // Checked before the grade changes, so a refused step leaves grade, model and wallet as they
  // were.
  if (mainGameController)
    if (IPlanetModel* model = mainGameController->ModelAt(index); model && model->IsWaitingLoad())
      return false;
  // A step that reaches or passes the maximum takes the other branch: grade 95 with a step of 10
  // and a maximum of 100 adds only 5. The trimmed n is what the model receives as pieces and what
  // picks the vibration strength.
  if (planet.grade + n < max) {
    planet.grade += n;
  } else {
    n = max - planet.grade;
    planet.grade = max;
    planet.isMaxGrade = true;
  }
  if (mainGameController) mainGameController->AddPieceAtIndex(index, n);
  ImpactFeedback feel = n == 10  ? ImpactFeedback::Medium
                        : n == 1 ? ImpactFeedback::Light
                                 : ImpactFeedback::Heavy;
  Services::Get<IHaptics>().Vibrate(feel);
  // Grade and price in the same stored record: paid first, then saved once.
  if (price != 0) ReduceAtomCount(price);
  SaveDataOnce();
  // True even if the save failed: the step stands in the live record and a later save point stores
  // it.
  return true;
}

void GameDataManager::AddNewPlanetData(int index) {
  std::vector<PlanetData>* list = CurrentPlanetList();
  if (!list) return;
  // Galaxies 1 and 5 hold planets 0 to 8, the others 0 to 7.
  int limit = (galaxyIndex == 1 || galaxyIndex == 5) ? 9 : 8;
  if (index < 0 || index >= limit) return;
  // Already unlocked, so a repeated request adds no duplicate.
  if (static_cast<int>(list->size()) >= index + 1) return;
  if (static_cast<int>(list->size()) != index) {
    // Element i of a list is planet i: a planet can only follow the last one unlocked.
    Log("GameDataManager: planet " + std::to_string(index) + " cannot be unlocked before planet " +
        std::to_string(list->size()));
    return;
  }
  PlanetData planet;
  planet.index = index;
  planet.Name = GameData::PLANETS_NAME[static_cast<size_t>(index)];
  planet.grade = 1;
  planet.isMaxGrade = false;
  // Nothing is saved here; the new planet reaches storage with the next successful save.
  list->push_back(planet);
  LogDebug("nowAllPlanetData  Count:  " + std::to_string(list->size()));
  if (mainGameController) mainGameController->AddNewPlane(index);
}

// ---- saving ----

void GameDataManager::SaveDataOnce() { SaveAt("after an upgrade", false, true); }

bool GameDataManager::SaveAt(const char* point, bool unlessEmpty, bool sceneLive) {
  // An empty stored text is a reset made just before leaving; saving now would undo it.
  if (unlessEmpty && Prefs().GetString(GameData::ALL_GAME_DATA).empty()) return true;
  if (GameData::SaveDataWhenLeave(nowAllPlanetData)) return true;
  PrefStoreStatus s = Prefs().Status();
  std::string where = s.filePath.empty() ? "the preference store" : s.filePath;
  Log(std::string("GameDataManager: progress could not be saved ") + point + " to " + where + " (" +
      (s.writeError.empty() ? "the store refused the write" : s.writeError) +
      "); the game keeps it and tries again at the next save point");
  // Queued even while the scene is closing, when no notice can be opened; onStart shows what is
  // pending.
  SaveNotices::Add(SaveNotices::Kind::kCannotSave, where);
  if (sceneLive) SaveNoticeView::ShowPending(mainCanvasController.Get());
  return false;
}

Routine GameDataManager::AutoSaveCorou() {
  for (;;) {
    // Waits first, so the first periodic save comes a full interval after the start.
    co_await Wait(kAutoSaveSeconds);
    SaveAt("by the periodic save", true, true);
  }
}

void GameDataManager::TestClearData() { GameData::ClearData(); }

void GameDataManager::SaveAchievements() {
  Services::Get<IAchievementStore>().SaveAchData(achievementGalaxy_ - 1);
}

void GameDataManager::onDeactivate() {
  // Rewards still flying in belong to the record saved now, whichever hook runs first.
  Canvas().PayPendingRewards();
  SaveAt("on leaving the scene", true, false);
  SaveAchievements();
}

void GameDataManager::onAppQuit() {
  Canvas().PayPendingRewards();
  SaveAt("on quit", true, false);
  SaveAchievements();
}

void GameDataManager::onAppPause(bool paused) {
  if (paused) {
    Canvas().PayPendingRewards();
    // Unlike the other hooks, this one saves even over an emptied stored text.
    SaveAt("on pause", false, true);
  }
  // Runs on resume as well as on pause.
  SaveAchievements();
}

void GameDataManager::onAppFocus(bool focused) {
  if (!focused) {
    Canvas().PayPendingRewards();
    SaveAt("on losing focus", true, true);
  }
}

}  // namespace vel
