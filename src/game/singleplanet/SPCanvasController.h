// The single-planet scene's screen on its "Canvas": the mode's wallet, production, diamond and
// level readouts, the x1 / x10 / Max selector, the boost, auto-tap and bonus bar, the wheel and
// shop buttons and the black hole back to "MyTrivia". It answers the main screen's face
// (IMainCanvas), so the offer, wheel and collect views of the main scene work here unchanged.
//
// Against the main screen: no telescope, no achievements, no level-ups; the boost is a flat x3
// (satellites raise only the main scene's) and shows no percentage; the bonus bar pays 300 s of
// production without the multiplier. The buff timers are the main screen's (BuffTimers), with
// its stored seconds left, so one left running in either scene resumes here.
// Coin and diamond rewards fly in as on the main screen (RewardFlights), paid exactly once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/economy/IMainCanvas.h"
#include "game/effects/RewardFlights.h"
#include "game/offers/BuffTimers.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SPDataMananger;
class SPGameController;

class SPCanvasController : public BuffTimers {
  VEL_COMPONENT(SPCanvasController)
 public:
  static constexpr float kBoostMulti = 3.0f;
  static constexpr int kBonusSeconds = 300;
  static constexpr int kShopSmallDiamonds = 20;

  Ref<Node> mainView;
  Ref<Button> x1Btn, x10Btn, xMaxBtn;
  int lastXBtnIndex = 0;
  Ref<Text> atomText, productSpeedText, levelText, diamondText;
  Ref<SPDataMananger> gameDataManager;
  Ref<SPGameController> mainGameController;
  Ref<Node> mainCamera;
  Ref<Node> wheelRedpoint;
  Ref<Node> developerButtons;  // shown only in developer mode

  // ---- IMainCanvas ----
  void ChangeAtomText(int count) override;
  void ChangeProductSpeedText(int speed) override;
  void UpdateDiamondText() override;
  void RefreshDiamond() override { UpdateDiamondText(); }
  void AddDiamond(int num) override;
  void ShowCoinEffect(int num) override;
  void PayPendingRewards() override { flights_.Pay(true); }
  void ShowLevelLotteryEnd() override { ChangeLevelView(); }
  void SetWheelRedpoint(bool visible) override;
  void CheckRedPoint() override;
  // 300 s of production, never multiplied here.
  int BonusAmount() override;
  void ShowShopSmallAds() override;
  void ShowDiamondEffect(int num) override;

  void ShowLevelView();
  void ChangeLevelView() { ShowLevelView(); }
  void Clickx1Btn() { SelectPanel(0); }
  void Clickx10Btn() { SelectPanel(1); }
  void ClickxMaxBtn() { SelectPanel(2); }
  void ClickBonusBtn();
  void ClickBoostBtn();
  void ClickFireTouch();
  void ClickOpenShopCanvas();
  void ClickGiftWheelBtn();
  void ClickBlackholeBtn();
  void ClickDiamondAddBtn();
  void ClickGalaxyMapBtn();
  void ClickTouchMoney(bool viber);

  // Developer mode: the main screen's reset (progress, satellites, achievements) that also starts
  // this planet afresh and reloads "MyPlanet"; a save now; 10000 seconds of production.
  void TestResetData();
  void TestSaveData();
  void TestAddMoney();

  // The tap an automatic tap pays: half a second of production (at least 1), tripled only while
  // the multiplier is exactly the boost's 3.
  static int AutoTapValue(int production, float multi);

  Node* OpenView(const char* path);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDeactivate() override;
  void onTeardown() override;

 protected:
  // ---- BuffTimers: a flat kBoostMulti ----
  float BoostMultiplier() override { return kBoostMulti; }
  void ApplyBoostMultiplier(float multi) override;
  void AutoTap() override { ClickTouchMoney(false); }

 private:
  void SelectPanel(int index);
  // Starts a fly-in of `type` (ICollectEffect) that calls `pay` once: on arrival, at once when
  // the view is missing, or when the screen goes before the icons arrive.
  void StartEffect(int type, std::function<void()> pay);
  int Production() const;
  RewardFlights flights_;
};

}  // namespace vel
