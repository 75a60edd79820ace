// The main screen on "Canvas": wallet, production, diamond and level readouts, the x1 / x10 /
// Max selector, the level-up flow, the telescope overlay, the pop-ups of the main scene and the
// timed buffs (boost, auto-tap, bonus bar: BuffTimers, shared with the single-planet screen).
//
// Start-up order (onStart): selector, level and diamond readouts, stored buffs resumed, the
// daily entry (check-in or offline earnings), red dots, ads prepared, the bonus-bar routine.
//
// Here a boost multiplies production by 3 plus 0.2 for each satellite owned in the galaxy and
// shows that percentage under its timer; the bonus is boosted while a boost runs.
//
// Coin and diamond rewards fly in through "Views/Main/CollectEffectView" and are paid exactly
// once: when the icons arrive, at once when the view cannot be loaded, or when the view is
// destroyed (or the screen leaves) before they arrive. The production loop pulls what is still
// flying into the live record before each save on leaving, quitting or pausing.
//
// The class reads in parts: MainCanvasController.cpp (hooks, readouts, selector, taps, telescope,
// rewards that fly in), MainCanvasControllerLevelUp.cpp, MainCanvasControllerPopUps.cpp and
// MainCanvasControllerBuffs.cpp (what the buffs do here).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/economy/IMainCanvas.h"
#include "game/effects/ICollectEffect.h"
#include "game/effects/RewardFlights.h"
#include "game/offers/BuffTimers.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace vel {

class GameDataManager;
class MainGameController;

class MainCanvasController : public BuffTimers {
  VEL_COMPONENT(MainCanvasController)
 public:
  static constexpr const char* kLevelUpView = "Views/Main/LevelUpView";
  static constexpr const char* kLotteryView = "Views/Main/WheelSmallView";
  static constexpr const char* kCollectEffectView = ICollectEffect::kView;

  // ---- content (links inside the scene) ----
  Ref<Node> mainView;         // the HUD over the play area
  Ref<Node> bottomContainer;  // the bottom bar with the upgrade list
  Ref<Button> bonusBtn, universeBtn, telescopeBtn;
  Ref<Node> satelliteBtn, telescopeView;
  int telescopeSpeed = 1;
  Ref<Text> telescopeSpeedText;
  Ref<Button> x1Btn, x10Btn, xMaxBtn;
  int lastXBtnIndex = 0;  // 0 = x1, 1 = x10, 2 = Max
  Ref<Text> atomText, productSpeedText, levelText, diamondText;
  Ref<Image> levelProgress;  // its parent is the bar's container
  Ref<Button> levelUpBtn;
  Ref<GameDataManager> gameDataManager;
  Ref<MainGameController> mainGameController;
  Ref<Node> myControlScript;   // the node of the play area's tap listener
  Ref<Node> mainCameraScript;  // the main camera's director
  Ref<Node> mainCamera, overlookCam;
  Ref<Node> diamondAddBtn, shopBtn, removeAdsBtn;
  Ref<Node> wheelRedpoint, achieveRedpoint;
  Ref<Text> doneLayerText;
  Ref<Node> developerButtons;  // shown only in developer mode

  // ---- state ----
  RoutineHandle wheelRedpointCoro;
  Ref<Node> achievementView;  // made on first use, reused

  // ---- IMainCanvas ----
  void ChangeAtomText(int count) override;
  void ChangeProductSpeedText(int speed) override;
  void SetLevelProgress(float fill) override;
  void ShowLevelUpReady() override;
  void UpdateDiamondText() override;
  void RefreshDiamond() override { UpdateDiamondText(); }
  void AddDiamond(int num) override;
  void ShowCoinEffect(int num) override;
  void PayPendingRewards() override { PayPending(true); }
  void ShowDoneLayerTip(const std::string& tipStr, bool showAds) override;
  void SetAchieveRedpoint(bool visible) override;
  void CheckRedPoint() override;
  void ShowLevelLotteryEnd() override { ChangeLevelView(); }
  void SetWheelRedpoint(bool visible) override;
  int BonusAmount() override;

  // ---- wallet ----
  void AddAtom(int num);
  // The diamond fly-in paying `num` diamonds when it arrives.
  void ShowDiamondEffect(int num) override;

  // ---- level ----
  void ShowLevelView();
  void ClickLevelUpBtn();
  void ChangeLevelView();
  void LevelUpAdsSucc();
  void LevelUpAdsFail();
  void ShowLevelUpRewardAds();
  void ShowLevelUpDefaultAds();

  // ---- selector ----
  void Clickx1Btn() { SelectPanel(0); }
  void Clickx10Btn() { SelectPanel(1); }
  void ClickxMaxBtn() { SelectPanel(2); }

  // ---- pop-ups ----
  void ClickBonusBtn();
  void ClickBoostBtn();
  void ClickFireTouch();
  void ClickSatelliteBtn();
  void ClickConversionBtn();
  void ClickOpenShopCanvas();
  void ClickDiamondAddBtn();
  void ClickGiftWheelBtn();
  void ClickShowAchievementView();
  void ClickRemoveAds();
  void ClickBlackholeBtn();
  // The top bar's map button: the galaxy map, whose gear holds the settings and the language.
  void ClickGalaxyMapBtn();
  // The welcome-back pop-up with the amount (paid at once when the view is missing).
  void ShowMoneyDialog(int moneyCount, int minuteCount);
  // The day's check-in calendar when one is due, else the offline check.
  void DailyEntry();
  // The offline check with this screen's pop-up (also run after a check-in claim).
  void CheckOfflineMoney() override;
  void ShowShopSmallAds() override;
  void ShowShopSmallAdsSucc() { ShowDiamondEffect(kShopSmallDiamonds); }
  void ShowHoleAds();

  // ---- taps and the telescope ----
  void ClickTouchMoney(bool viber);
  void ClickUniverseBtn();
  void ClickBackTelescopeBtn();
  void ClickTelescopeSpeedBtn();

  // Keeps the wheel button's red dot in step with the lucky wheel's free spin.
  Routine WheelRedpointCoro();

  // ---- developer mode ----
  void TestResetData();
  void TestSaveData();
  void TestAddMoney();

  void CheckInChina();

  // The boost's multiplier text for `satellites` owned: "+300%", "+320%", ...
  static std::string BoostPercentText(int satellites);
  // The view a level-up opens at `level`: the lottery wheel on every third level.
  static const char* LevelUpViewFor(int level);

  // A view of the main scene placed under this canvas; null (with the loader's log line) when it
  // cannot be loaded.
  Node* OpenView(const std::string& path);

  void onCreate() override;
  void onStart() override;
  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onTeardown() override;

 protected:
  // ---- BuffTimers ----
  float BoostMultiplier() override;
  std::string BoostPercentLabel() override;
  void ApplyBoostMultiplier(float multi) override;
  void AutoTap() override { ClickTouchMoney(false); }

 private:
  static constexpr int kShopSmallDiamonds = 20;
  void SelectPanel(int index);
  // An offer pop-up, with the no-network notice over it when the network check asks for it.
  void OpenOfferView(const std::string& path);
  void SetShown(Node* node, bool shown);
  void StartEffect(int type, std::function<void()> pay);
  void PayPending(bool all);
  void SetText(Text* text, const std::string& value);
  int Production();
  // Satellites owned in the current galaxy.
  static int OwnedSatellites();
  // k times the production, held at the 32-bit maximum.
  int ProductionTimes(int k);

  RewardFlights flights_;
  Tween tipIn_, tipOut_;
  float lastFill_ = -1;
};

}  // namespace vel
