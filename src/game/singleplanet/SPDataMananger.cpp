// The single-planet production loop: record, production tick, upgrades and save points.
#include "game/singleplanet/SPDataMananger.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/economy/IMainCanvas.h"
#include "game/progress/GameData.h"
#include "game/settings/IHaptics.h"
#include "game/singleplanet/SPGameController.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {

// Holds the live single-planet record and keeps it in step with the screen, the parts list and the
// stored data. The record is read and mended on creation, then a routine adds production to the
// wallet while upgrades raise grades and purchases lower the wallet. Wallet changes here are
// followed by a call to the screen, which keeps no copy of its own. Leaving, quitting and pausing
// first pull in rewards still flying and then save, so that order must stay.
VEL_REGISTER_COMPONENT(SPDataMananger, [](auto& f) {
  f.Add("mainCanvasController", &SPDataMananger::mainCanvasController);
  f.Add("mainGameController", &SPDataMananger::mainGameController);
  f.Add("moneyBonusMulti", &SPDataMananger::moneyBonusMulti);
});

namespace {

IMainCanvas& SPCanvasOf(const Ref<Node>& node) { return Services::On<IMainCanvas>(node.Get()); }

}  // namespace

// Works on a copy and notes each change for the log. Sizes are evened out first, so the loop can
// index both lists; each maximum is raised to at least 0 before it bounds its grade, as std::clamp
// needs an upper limit no lower than the lower one. Grades {5, 400} with maxima {300, 300, -1}
// become {5, 300, 0} with {300, 300, 0}. A record without parts gets new ones but keeps its
// wallet.
SinglePlanetEntity SPDataMananger::Repaired(SinglePlanetEntity r,
                                            std::vector<std::string>& changes) {
  if (r.maxGrades.empty()) {
    changes.push_back("it had no parts; the four parts of a new planet are used");
    SinglePlanetEntity fresh = SinglePlanetEntity::DefaultRecord();
    r.maxGrades = fresh.maxGrades;
    r.grades = fresh.grades;
  }
  if (r.grades.size() != r.maxGrades.size()) {
    changes.push_back("it had " + std::to_string(r.grades.size()) + " grades for " +
                      std::to_string(r.maxGrades.size()) + " parts");
    r.grades.resize(r.maxGrades.size(), 0);
  }
  for (size_t i = 0; i < r.grades.size(); ++i) {
    int max = std::max(r.maxGrades[i], 0);
    if (max != r.maxGrades[i])
      changes.push_back("part " + std::to_string(i) + "'s maximum was below 0");
    r.maxGrades[i] = max;
    int g = std::clamp(r.grades[i], 0, max);
    if (g != r.grades[i])
      changes.push_back("part " + std::to_string(i) + "'s grade " + std::to_string(r.grades[i]) +
                        " was outside 0.." + std::to_string(max));
    r.grades[i] = g;
  }
  if (r.moneyNum < 0) {
    changes.push_back("the wallet was below 0");
    r.moneyNum = 0;
  }
  return r;
}

void SPDataMananger::onCreate() {
  std::vector<std::string> changes;
  spEntity = Repaired(GameData::GetSinglePlanetData(), changes);
  if (!changes.empty()) {
    std::string all;
    for (const std::string& c : changes) all += (all.empty() ? "" : "; ") + c;
    Log("SPDataMananger: the stored single-planet record was mended (" + all +
        "); the mended record is played and saved at the next save point");
  }
  // Without a stored main record the default-constructed data stays, and the level readout works
  // from that.
  if (std::optional<AllPlanetData> main = GameData::ReadAllGameData()) nowAllPlanetData = *main;
  // Each visit starts unboosted; a boost with time left is put back by the screen's timers through
  // ApplyBoostMultiplier.
  moneyBonusMulti = 1.0f;
  RefreshProduction();
}

void SPDataMananger::onStart() {
  addAtomCorou = StartRoutine(AddAtomCorou());
  SPCanvasOf(mainCanvasController).ChangeAtomText(spEntity.moneyNum);
}

// Five waits of 0.2 s make one payment a second. Production and multiplier are read at the moment
// of payment, so an upgrade or boost that came during the second counts for all of it. The rows
// refresh afterwards, when the wallet already holds the new sum.
Routine SPDataMananger::AddAtomCorou() {
  int counter = 0;
  for (;;) {
    co_await Wait(kStepSeconds);
    if (++counter < kStepsPerPayment) continue;
    counter = 0;
    AddAtom(moneyBonusMulti * static_cast<float>(GetAllAtomProduct()));
    if (mainGameController) mainGameController->RefreshListData();
  }
}

// ---- production and wallet ----

int SPDataMananger::ProductionOf(const SinglePlanetEntity& record) {
  // The leading 1 lets a planet with no grades still earn. Grades {3, 2, 0, 1} give 1 + 3x1 + 2x2
  // + 0x3 + 1x4 = 12. The sum is kept in 64 bits and clamped only at the end.
  long long sum = 1;
  for (size_t i = 0; i < record.grades.size(); ++i)
    sum += static_cast<long long>(record.grades[i]) * static_cast<long long>(i + 1);
  return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

int SPDataMananger::GetAllAtomProduct() { return ProductionOf(spEntity); }

void SPDataMananger::RefreshProduction() {
  SPCanvasOf(mainCanvasController).ChangeProductSpeedText(GetAllAtomProduct());
}

// Fractions round up, so 0.1 adds 1 atom. The sum is formed in double, which holds 32-bit integers
// exactly, and is compared with the limits before the cast.
void SPDataMananger::AddAtom(float add) {
  // Clamped before it becomes an integer: a float beyond the 32-bit range has no int value.
  double up = std::ceil(static_cast<double>(add));
  // Positive infinity becomes the overflow wallet; negative infinity and NaN add nothing, since
  // NaN fails the comparison.
  if (!std::isfinite(up)) up = add > 0 ? static_cast<double>(kOverflowWallet) : 0.0;
  double sum = static_cast<double>(spEntity.moneyNum) + up;
  if (sum > static_cast<double>(INT_MAX)) {
    spEntity.moneyNum = kOverflowWallet;
  } else if (sum < 0) {
    Log("SPDataMananger: adding " + std::to_string(up) + " atoms to a wallet of " +
        std::to_string(spEntity.moneyNum) + " would go below zero; the wallet is set to 0");
    spEntity.moneyNum = 0;
  } else {
    spEntity.moneyNum = static_cast<int>(sum);
  }
  SPCanvasOf(mainCanvasController).ChangeAtomText(spEntity.moneyNum);
}

void SPDataMananger::ReduceAtomCount(int count) {
  // Subtracted in 64 bits and stopped at 0. Nothing here checks that the wallet covers the count;
  // callers use CheckAtomEnough first.
  long long left = static_cast<long long>(spEntity.moneyNum) - count;
  spEntity.moneyNum = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  SPCanvasOf(mainCanvasController).ChangeAtomText(spEntity.moneyNum);
}

// ---- parts ----

int SPDataMananger::PanelIncreaseNum() const {
  return mainGameController ? mainGameController->GetPanelIncreaseNum() : 1;
}

int SPDataMananger::GetGradeAtIndex(int index) const {
  if (index < 0 || index >= PartCount()) return 0;
  return spEntity.grades[static_cast<size_t>(index)];
}

int SPDataMananger::GetMaxGradeAtIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(spEntity.maxGrades.size())) return 0;
  return spEntity.maxGrades[static_cast<size_t>(index)];
}

int SPDataMananger::GetUpgradeMoneyAtIndex(int index) const {
  if (index < 0 || index >= PartCount()) return INT_MAX;
  // The galaxies' price rule for planet `index` (without the first Sun's cheap start), from this
  // part's own grade: the sum of the prices of the pieces grade + 1 .. grade + n.
  int grade = GetGradeAtIndex(index);
  // The count is cut to the grades left: at 295 of 300 with panel number 10, n is 5 and pieces 296
  // to 300 are priced. For a complete part the lower bound of 1 prices one more piece, though
  // UpdatePlanetGradeAt refuses to add it.
  int n = std::max(1, std::min(PanelIncreaseNum(), GetMaxGradeAtIndex(index) - grade));
  long long first = GameData::GetUpgradeMoneyIn(kPriceGalaxy, index, grade + 1);
  long long last = GameData::GetUpgradeMoneyIn(kPriceGalaxy, index, grade + n);
  // First and last price averaged and multiplied by n, which is exact when the price rises by
  // equal steps.
  long long price = (first + last) * n / 2;
  return static_cast<int>(std::clamp<long long>(price, 0, INT_MAX));
}

int SPDataMananger::FeelOf(int increase) {
  ImpactFeedback f = increase == 10  ? ImpactFeedback::Medium
                     : increase == 1 ? ImpactFeedback::Light
                                     : ImpactFeedback::Heavy;
  return static_cast<int>(f);
}

// Takes no money and checks no price; the caller does both. The grade is a reference into the live
// record, so it is already raised when AddPieceAtIndex redraws the model from that record. From
// 295 of 300 with panel number 10 the applied increase is 5, and the haptic follows that 5, not
// the 10.
bool SPDataMananger::UpdatePlanetGradeAt(int index) {
  if (index < 0 || index >= PartCount()) return false;
  int& grade = spEntity.grades[static_cast<size_t>(index)];
  int max = GetMaxGradeAtIndex(index);
  if (grade >= max) return false;
  int before = grade;
  grade = static_cast<int>(
      std::min<long long>(static_cast<long long>(grade) + PanelIncreaseNum(), max));
  int applied = grade - before;
  if (mainGameController) mainGameController->AddPieceAtIndex(index, applied);
  RefreshProduction();
  Services::Get<IHaptics>().Vibrate(static_cast<ImpactFeedback>(FeelOf(applied)));
  SaveDataOnce();
  return true;
}

// ---- saving ----

void SPDataMananger::SaveDataOnce() { GameData::SaveSPData(spEntity); }

// Saving the live record after a reset would bring the old progress back. An empty main record is
// taken as the sign of a reset, and the save is skipped.
bool SPDataMananger::SaveUnlessReset(const char* point) {
  if (Prefs().GetString(GameData::ALL_GAME_DATA).empty()) {
    Log(std::string("SPDataMananger: not saved ") + point +
        ": the progress was just reset, and that stands");
    return false;
  }
  SaveDataOnce();
  return true;
}

void SPDataMananger::PayFlyingRewards() {
  // Rewards still flying in belong to the record saved now, whichever hook runs first.
  if (mainCanvasController)
    Services::On<IMainCanvas>(mainCanvasController.Get()).PayPendingRewards();
}

void SPDataMananger::onDeactivate() {
  PayFlyingRewards();
  SaveUnlessReset("on leaving the scene");
}
void SPDataMananger::onAppQuit() {
  PayFlyingRewards();
  SaveUnlessReset("on quit");
}
void SPDataMananger::onAppPause(bool paused) {
  if (!paused) return;
  PayFlyingRewards();
  // Saves without the reset check, unlike leaving and quitting.
  SaveDataOnce();
}

}  // namespace vel
