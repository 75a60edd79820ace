// The production loop of the main scene: holds the live progress record, pays production on a
// 0.2 s tick and is the only way atoms are earned, spent or upgraded while the scene runs. It
// sits on "MainContainer" beside the roster; other components find it there.
//
// Save points (the stored text lags the live record between them):
//   - after every successful upgrade step, with its price already taken;
//   - when the scene is left (onDeactivate) and on quit, unless the stored text is empty: a
//     universe or developer reset empties it just before leaving, and that must stand;
//   - when the app goes to the background, always;
//   - every kAutoSaveSeconds of play and when the window loses focus, unless the stored text is
//     empty (as on leaving).
// A save that fails (full disk, read-only file) keeps the live record, logs where and why, is
// tried again at the next save point, and the player is told once (SaveNoticeView).
// The galaxy's achievements are loaded on creation and saved at each of these but the upgrade.
// Before each save but the upgrade and the periodic one, rewards still flying in to the main
// screen are paid into the live record, so leaving mid-flight loses none of them.
#pragma once

#include <vector>

#include "game/economy/IProductionLoop.h"
#include "game/progress/AllPlanetData.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class MainGameController;
class IMainCanvas;

class GameDataManager : public Component, public IProductionLoop {
  VEL_COMPONENT(GameDataManager)
 public:
  static constexpr float kStepSeconds = 0.2f;  // one experience point per step
  static constexpr int kStepsPerPayment = 5;   // atoms once a second
  static constexpr int kOverflowWallet = 2147483646;
  static constexpr float kAutoSaveSeconds = 30.0f;

  AllPlanetData nowAllPlanetData;  // the live record
  Ref<Node> mainCanvasController;  // the main screen ("Canvas")
  Ref<MainGameController> mainGameController;
  RoutineHandle addAtomCorou;
  RoutineHandle autoSaveCorou;
  float moneyBonusMulti = 1.0f;  // the boost sets it
  int galaxyIndex = 1;           // refreshed from the preference on every list access

  void onCreate() override;
  void onStart() override;
  void onDeactivate() override;
  void onAppQuit() override;
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

  // The current galaxy's list of the live record; null for a galaxy index outside 1..6.
  std::vector<PlanetData>* CurrentPlanetList();
  // Production of one planet in galaxy units, and its grade (0 for an index not unlocked).
  int GetProductAtIndex(int index);
  int GetGradeAtIndex(int index);
  // Atoms per second of every unlocked planet, in wallet units.
  int GetAllAtomProduct() override;

  // Wallet changes, in wallet units. An addition past the 32-bit range leaves 2147483646.
  void AddAtom(int add) override;
  int GetAtomCount() const override { return nowAllPlanetData.atomNum; }
  bool CheckAtomEnough(int needMoney) const;
  // No check here: every caller checks CheckAtomEnough first.
  void ReduceAtomCount(int count);

  void AddEX(int add);
  void UpgradeLevel();

  // Price of the next upgrade of planet `index` at the current panel number, in galaxy units.
  int GetUpgradeMoneyAtIndex(int index);
  // One upgrade step by the panel number, paid with `price` atoms (wallet units): the grade is
  // raised and the price taken in the live record, then that one record is saved, so a crash
  // never stores the new grade with the old wallet. False (nothing changed, nothing paid) when
  // the planet is complete, not unlocked, or its model is still loading.
  bool UpdatePlanetGradeAt(int index, int price = 0);
  // Unlocks planet `index` when the galaxy has room for it and it is the next one.
  void AddNewPlanetData(int index);

  void SaveDataOnce() override;
  void TestClearData();

  // The production routine (public so the loop's timing can be read in one place).
  Routine AddAtomCorou();
  // The periodic save.
  Routine AutoSaveCorou();

 private:
  void InitialData();
  IMainCanvas& Canvas() const;
  int PanelIncreaseNum() const;
  void SaveAchievements();
  // Saves the live record at save point `point` (for the log); `unlessEmpty` keeps an emptied
  // stored text; `sceneLive` lets a failure open the notice. False when the write failed.
  bool SaveAt(const char* point, bool unlessEmpty, bool sceneLive);
  int achievementGalaxy_ = 1;  // the galaxy whose achievements were loaded
};

}  // namespace vel
