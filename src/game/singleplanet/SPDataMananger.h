// The production loop of the single-planet scene "MyPlanet", on its "MainContainer": holds the
// live single-planet record (its own wallet and the grades of the planet's parts), pays the
// planet's production once a second and is the only way the mode's atoms are earned, spent or
// upgraded. Pop-ups reach it through IProductionLoop, taps through ISPDataManager.
//
// Production: 1 + the sum over parts i (0-based) of grade[i] x (i + 1) atoms a second, tripled
// (flat) while a boost runs. No experience, levels or unlocking.
//
// Save points: after every upgrade; on leaving the scene and on quit unless the main progress
// record's stored text is empty (a reset made just before leaving stands); on pause, always.
// Before each save on leaving, quitting or pausing, the screen's rewards still flying in are
// paid into the live record.
#pragma once

#include "game/economy/IProductionLoop.h"
#include "game/economy/ISPDataManager.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/SinglePlanetEntity.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class SPGameController;

class SPDataMananger : public Component, public IProductionLoop, public ISPDataManager {
  VEL_COMPONENT(SPDataMananger)
 public:
  static constexpr float kStepSeconds = 0.2f;
  static constexpr int kStepsPerPayment = 5;
  static constexpr int kOverflowWallet = 2147483646;
  static constexpr int kPriceGalaxy = 2;  // parts are priced as that galaxy's planets

  AllPlanetData nowAllPlanetData;  // read once for the level readout; never saved here
  SinglePlanetEntity spEntity;     // the live record
  Ref<Node> mainCanvasController;  // the screen ("Canvas")
  Ref<SPGameController> mainGameController;
  float moneyBonusMulti = 1.0f;
  RoutineHandle addAtomCorou;

  void onCreate() override;
  void onStart() override;
  void onDeactivate() override;
  void onAppQuit() override;
  void onAppPause(bool paused) override;

  // ---- IProductionLoop / ISPDataManager ----
  int GetAllAtomProduct() override;
  void AddAtom(int add) override { AddAtom(static_cast<float>(add)); }
  int GetAtomCount() const override { return spEntity.moneyNum; }
  void SaveDataOnce() override;
  float GetMoneyBonusMulti() const override { return moneyBonusMulti; }

  // Adds ceil(add) atoms; a sum past the 32-bit range (or an amount beyond it) leaves 2147483646,
  // one below zero leaves the wallet as it was (with a log line).
  void AddAtom(float add);
  bool CheckAtomEnough(int needMoney) const { return spEntity.moneyNum >= needMoney; }
  void ReduceAtomCount(int count);

  int PartCount() const { return static_cast<int>(spEntity.grades.size()); }
  int GetGradeAtIndex(int index) const;
  int GetMaxGradeAtIndex(int index) const;
  int GetProductAtIndex(int /*index*/) const { return 1; }
  // The price of the next upgrade of part `index` at the panel number, from that part's grade;
  // INT_MAX (never affordable) for a part the planet does not have.
  int GetUpgradeMoneyAtIndex(int index) const;
  // Raises part `index` by the panel number, at most to its maximum; false for a complete or
  // unknown part. A haptic tick by the applied increase: 10 medium, 1 light, any other heavy.
  bool UpdatePlanetGradeAt(int index);

  void AddEX(int) {}
  void UpgradeLevel() {}
  void AddNewPlanetData(int) {}

  // The production of a record (pure).
  static int ProductionOf(const SinglePlanetEntity& record);
  // The haptic tick of an upgrade that applied `increase` grades.
  static int FeelOf(int increase);
  // A stored record brought within its invariants: as many grades as maxima (four parts of 300
  // when it has none), grades within 0..max, a wallet not below zero. Appends what it changed.
  static SinglePlanetEntity Repaired(SinglePlanetEntity record, std::vector<std::string>& changes);

  Routine AddAtomCorou();

 private:
  int PanelIncreaseNum() const;
  void RefreshProduction();
  bool SaveUnlessReset(const char* point);
  // Pays the screen's rewards still in the air into the live record before a save.
  void PayFlyingRewards();
};

}  // namespace vel
