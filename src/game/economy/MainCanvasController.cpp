// The main screen: readouts, selector, telescope, rewards that fly in and developer mode; the
// level-up flow, the pop-up openers and the buff timers read in parts of their own.
#include "game/economy/MainCanvasController.h"

#include <algorithm>

#include "game/achievements/IAchievementStore.h"
#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/MainGameController.h"
#include "game/economy/SatelliteData.h"
#include "game/effects/ICollectEffect.h"
#include "game/hud/AutoTapPayout.h"
#include "game/hud/MoneyText.h"
#include "game/hud/PanelSelector.h"
#include "game/input/MyControlScript.h"
#include "game/offers/OfferMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "game/wheels/WheelNormalView.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/tools.h"

namespace vel {

VEL_REGISTER_COMPONENT(MainCanvasController, [](auto& f) {
  using C = MainCanvasController;
  f.Add("mainView", &C::mainView);
  f.Add("bottomContainer", &C::bottomContainer);
  f.Add("bonusBtn", &C::bonusBtn);
  // This field is inherited through BuffTimers, so a pointer to it has the base class's type;
  // naming the value type lets it convert to this class. The other entries with an explicit type
  // need it for the same reason.
  f.template Add<Ref<Button>>("boostBtn", &C::boostBtn);
  f.Add("universeBtn", &C::universeBtn);
  f.Add("telescopeBtn", &C::telescopeBtn);
  f.Add("satelliteBtn", &C::satelliteBtn);
  f.Add("telescopeView", &C::telescopeView);
  f.Add("telescopeSpeedText", &C::telescopeSpeedText);
  f.Add("x1Btn", &C::x1Btn);
  f.Add("x10Btn", &C::x10Btn);
  f.Add("xMaxBtn", &C::xMaxBtn);
  f.Add("lastXBtnIndex", &C::lastXBtnIndex);
  f.Add("atomText", &C::atomText);
  f.Add("productSpeedText", &C::productSpeedText);
  f.Add("levelText", &C::levelText);
  f.Add("levelProgress", &C::levelProgress);
  f.Add("levelUpBtn", &C::levelUpBtn);
  f.Add("diamondText", &C::diamondText);
  f.template Add<Ref<Node>>("clickTouchTrans", &C::clickTouchTrans);
  f.Add("gameDataManager", &C::gameDataManager);
  f.Add("mainGameController", &C::mainGameController);
  f.Add("myControlScript", &C::myControlScript);
  f.Add("mainCameraScript", &C::mainCameraScript);
  f.Add("mainCamera", &C::mainCamera);
  f.Add("overlookCam", &C::overlookCam);
  f.Add("diamondAddBtn", &C::diamondAddBtn);
  f.Add("shopBtn", &C::shopBtn);
  f.Add("removeAdsBtn", &C::removeAdsBtn);
  f.Add("wheelRedpoint", &C::wheelRedpoint);
  f.Add("achieveRedpoint", &C::achieveRedpoint);
  f.Add("doneLayerText", &C::doneLayerText);
  f.template Add<Ref<Button>>("autoTouchBar", &C::autoTouchBar);
  f.template Add<Ref<Node>>("clickFireBtn", &C::clickFireBtn);
  f.template Add<Ref<Node>>("bonusBarBtn", &C::bonusBarBtn);
  f.Add("developerButtons", &C::developerButtons);
});

VEL_REGISTER_ACTIONS(MainCanvasController, [](auto& a) {
  using C = MainCanvasController;
  a.Add("Clickx1Btn", &C::Clickx1Btn)
      .Add("Clickx10Btn", &C::Clickx10Btn)
      .Add("ClickxMaxBtn", &C::ClickxMaxBtn)
      .Add("ClickLevelUpBtn", &C::ClickLevelUpBtn)
      .Add("ClickBonusBtn", &C::ClickBonusBtn)
      .Add("ClickBoostBtn", &C::ClickBoostBtn)
      .Add("ClickFireTouch", &C::ClickFireTouch)
      .Add("ClickSatelliteBtn", &C::ClickSatelliteBtn)
      .Add("ClickConversionBtn", &C::ClickConversionBtn)
      .Add("ClickOpenShopCanvas", &C::ClickOpenShopCanvas)
      .Add("ClickDiamondAddBtn", &C::ClickDiamondAddBtn)
      .Add("ClickGiftWheelBtn", &C::ClickGiftWheelBtn)
      .Add("ClickShowAchievementView", &C::ClickShowAchievementView)
      .Add("ClickRemoveAds", &C::ClickRemoveAds)
      .Add("ClickBlackholeBtn", &C::ClickBlackholeBtn)
      .Add("ClickGalaxyMapBtn", &C::ClickGalaxyMapBtn)
      .Add("ClickUniverseBtn", &C::ClickUniverseBtn)
      .Add("ClickBackTelescopeBtn", &C::ClickBackTelescopeBtn)
      .Add("ClickTelescopeSpeedBtn", &C::ClickTelescopeSpeedBtn)
      .Add("ClickTouchMoney", &C::ClickTouchMoney)
      .Add("TestResetData", &C::TestResetData)
      .Add("TestSaveData", &C::TestSaveData)
      .Add("TestAddMoney", &C::TestAddMoney);
});

namespace {

const Color kTipColor = ColorTools::HexToColor("FFF100");

}  // namespace

// ---- formatting ----

std::string MainCanvasController::BoostPercentText(int satellites) {
  // Whole percent from whole numbers: 3 + 0.2 n summed in floats would print 381 for n = 4.
  return OfferMath::BoostPercentText(satellites);
}

// ---- hooks ----

void MainCanvasController::onCreate() {
  // A link set in the content wins; only an empty one is looked up. Both may still be null
  // afterwards, which is why the methods below test them before use.
  if (!gameDataManager)
    if (Node* container = SceneManager::Find("MainContainer"))
      gameDataManager = container->GetComponent<GameDataManager>();
  if (!mainGameController)
    if (Node* container = SceneManager::Find("MainContainer"))
      mainGameController = container->GetComponent<MainGameController>();
  // The tip and the telescope overlay start hidden whatever state the scene was stored in.
  if (doneLayerText) doneLayerText->GetNode()->SetActive(false);
  if (telescopeView) telescopeView->SetActive(false);
  SetShown(developerButtons.Get(), Device::DeveloperMode());
}

void MainCanvasController::onStart() {
  // Selecting the stored index again also hands its amount to the upgrade list, so the buttons and
  // the list agree from the start.
  SelectPanel(lastXBtnIndex);
  ShowLevelView();
  RefreshDiamond();
  // Without a data manager both readouts keep the text they came with.
  if (gameDataManager) {
    ChangeAtomText(gameDataManager->nowAllPlanetData.atomNum);
    ChangeProductSpeedText(gameDataManager->GetAllAtomProduct());
  }
  // Takes up the buffs that SaveBuffLeft stores when the screen is torn down; the two calls belong
  // together.
  CheckBuffLeft();
  DailyEntry();
  CheckRedPoint();
  CheckInChina();
  // The interstitial and the idle ad are made and filled here; videos load on their screens.
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  ads.IsAdsReady(IAdsFacade::kInterstitialAd);
  ads.IsIdleAdsReady();
  SetBonusBarLit(false);
  bonusBarCoro = StartRoutine(CheckBonusCoro());
  wheelRedpointCoro = StartRoutine(WheelRedpointCoro());
}

// Brings time back to normal speed each time the screen becomes active, so a scale changed
// elsewhere does not carry over into it.
void MainCanvasController::onActivate() { Time::SetTimeScale(1.0f); }

void MainCanvasController::onFrame() {
  // Runs each frame, hence the cheap test first. False leaves rewards still in the air alone,
  // while onDeactivate passes true to settle them as well.
  if (!flights_.Empty()) PayPending(false);
}

void MainCanvasController::onDeactivate() {
  // Rewards still flying are paid now, while the production loop can still take them.
  PayPending(true);
}

void MainCanvasController::onTeardown() { SaveBuffLeft(); }

// ---- readouts ----

void MainCanvasController::SetText(Text* text, const std::string& value) {
  // Only a changed text is laid out again.
  if (text && text->text != value) text->text = value;
}

// Accepts null, so optional content links need no test at the call. The comparison uses the node's
// own flag, not its parents': a node under a hidden parent can count as shown already.
void MainCanvasController::SetShown(Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// Yields 0 without a data manager, so the amounts derived from it become 0 too.
int MainCanvasController::Production() {
  return gameDataManager ? gameDataManager->GetAllAtomProduct() : 0;
}

int MainCanvasController::ProductionTimes(int k) {
  // Widened before multiplying: 300,000 a second times 10,000 is 3,000,000,000, which would
  // overflow an int and is returned as 2147483647. Only the upper end is held.
  long long v = static_cast<long long>(Production()) * k;
  return v > 2147483647LL ? 2147483647 : static_cast<int>(v);
}

void MainCanvasController::ChangeAtomText(int count) { SetText(atomText.Get(), MoneyText(count)); }

void MainCanvasController::ChangeProductSpeedText(int speed) {
  // BoostMultiplier starts at 3 and grows with the satellites, so 3 is the lowest value that marks
  // a running boost; the normal multiplier is 1.
  bool boosted = gameDataManager && gameDataManager->moneyBonusMulti >= 3.0f;
  SetText(productSpeedText.Get(), ProductionText(speed, boosted));
}

void MainCanvasController::UpdateDiamondText() {
  SetText(diamondText.Get(), std::to_string(Constants::GetDiamondCount()));
}

void MainCanvasController::AddDiamond(int num) {
  // The stored count changes first, because the refresh reads it back rather than adding to the
  // text on screen.
  Constants::AddDiamondCount(num);
  RefreshDiamond();
}

void MainCanvasController::AddAtom(int num) {
  if (gameDataManager) gameDataManager->AddAtom(num);
}

void MainCanvasController::SetAchieveRedpoint(bool visible) {
  SetShown(achieveRedpoint.Get(), visible);
}

void MainCanvasController::SetWheelRedpoint(bool visible) {
  SetShown(wheelRedpoint.Get(), visible);
}

void MainCanvasController::CheckRedPoint() {
  // Zero or fewer seconds left means the free spin is due, and the dot shows.
  SetWheelRedpoint(WheelNormalView::GetFreePrizeSeconds() <= 0);
  SetAchieveRedpoint(Services::Get<IAchievementStore>().AchIsReceive());
}

Routine MainCanvasController::WheelRedpointCoro() {
  // The free spin falls due while the player is on this screen too.
  for (;;) {
    // The wait comes first because onStart has just set the dot through CheckRedPoint. After that
    // the dot trails the free spin by about five seconds at most, and a check that changes nothing
    // leaves the node untouched.
    co_await Wait(5.0f);
    SetWheelRedpoint(WheelNormalView::GetFreePrizeSeconds() <= 0);
  }
}

void MainCanvasController::CheckInChina() {
  // Elsewhere the buttons keep their places. On the mainland the diamond "+" and the shop button
  // go.
  if (!Constants::IsChinaMainland()) return;
  SetShown(diamondAddBtn.Get(), false);
  // The remove-ads button moves into the slot the shop button gives up. The position is local, so
  // this relies on both nodes sharing a parent's coordinates.
  if (removeAdsBtn && shopBtn) removeAdsBtn->SetLocalPosition(shopBtn->LocalPosition());
  SetShown(shopBtn.Get(), false);
}

// ---- the layer tip ----

void MainCanvasController::ShowDoneLayerTip(const std::string& tipStr, bool /*showAds*/) {
  if (!doneLayerText) return;
  Text* tip = doneLayerText.Get();
  // A tip still showing gives way: its tweens must not hide the new one early.
  tipIn_.Kill();
  tipOut_.Kill();
  // Also stops tweens on this text that the two handles above do not hold.
  Tween::KillTarget(tip);
  tip->text = tipStr;
  // The same colour with zero alpha, so the fades change only the opacity and not the hue.
  Color clear = kTipColor;
  clear.a = 0;
  tip->color = clear;
  tip->GetNode()->SetActive(true);
  tipIn_ = Tween::Tint(tip, kTipColor, 1.0f);
  Ref<Text> ref(tip);
  // Both tweens start now: the tip fades in during the first second, stands until second 2, fades
  // out until second 3 and is then hidden. The callback holds a Ref and tests it, because the text
  // may be gone by then.
  tipOut_ = Tween::Tint(tip, clear, 1.0f).SetDelay(2.0f).OnComplete([ref] {
    if (ref) ref->GetNode()->SetActive(false);
  });
}

// ---- rewards that fly in ----

void MainCanvasController::StartEffect(int type, std::function<void()> pay) {
  // The payment travels with the flight as a callback, so the caller must not pay as well. The
  // text is the log line for the case where the effect cannot be shown.
  flights_.Start(GetNode(), type, std::move(pay),
                 "MainCanvasController: no collect effect; the reward is paid at once");
}

void MainCanvasController::PayPending(bool all) { flights_.Pay(all); }

void MainCanvasController::ShowCoinEffect(int num) {
  // The callback can outlive this screen, so it holds a Ref and tests it. Coins need the screen,
  // since the wallet is reached through its data manager.
  Ref<MainCanvasController> self(this);
  StartEffect(ICollectEffect::kCoins, [self, num] {
    if (self) self->AddAtom(num);
  });
}

void MainCanvasController::ShowDiamondEffect(int num) {
  Ref<MainCanvasController> self(this);
  StartEffect(ICollectEffect::kDiamonds, [self, num] {
    // Diamonds are kept by Constants, so they can be credited even when the screen is gone; only
    // the readout refresh is left out.
    if (self)
      self->AddDiamond(num);
    else
      Constants::AddDiamondCount(num);
  });
}

// ---- selector ----

void MainCanvasController::SelectPanel(int index) {
  // The index kept is the one Select returns, not the one asked for, and the amount below is taken
  // from it.
  lastXBtnIndex = PanelSelector::Select(x1Btn.Get(), x10Btn.Get(), xMaxBtn.Get(), index);
  if (mainGameController) {
    // The amount has to be set before the refresh, which redraws the list with it.
    mainGameController->SetPanelAddNum(PanelSelector::PanelNumber(lastXBtnIndex));
    mainGameController->RefreshListData();
  }
}

// ---- taps and the telescope ----

void MainCanvasController::ClickTouchMoney(bool viber) {
  // Both links are required. If either is missing, the tap counts as 1 and no data manager is
  // passed on to the payout.
  bool ready = gameDataManager && mainGameController;
  int pay = ready ? MyControlScript::TapValue(Production(), gameDataManager->moneyBonusMulti) : 1;
  AutoTapPayout::Pay(ready ? gameDataManager.Get() : nullptr, pay,
                     {clickTouchTrans.Get(), mainCamera.Get(), mainView.Get()}, viber);
}

void MainCanvasController::ClickUniverseBtn() {
  SetShown(bottomContainer.Get(), false);
  SetShown(mainView.Get(), false);
  SetShown(telescopeView.Get(), true);
  // Each visit begins at normal speed with a blank label, matching the state ClickBackTelescopeBtn
  // leaves behind.
  telescopeSpeed = 1;
  SetText(telescopeSpeedText.Get(), "");
  // The overlook camera goes on before the main one goes off, so there is no step with neither
  // active. The way back keeps the same order.
  SetShown(overlookCam.Get(), true);
  SetShown(mainCamera.Get(), false);
  if (myControlScript)
    if (Component* tap = myControlScript->GetComponentByName("MyControlScript"))
      tap->SetEnabled(false);
}

void MainCanvasController::ClickBackTelescopeBtn() {
  // Undoes ClickUniverseBtn: whatever is hidden or disabled there must be restored here, the tap
  // listener included, or the play area stays deaf to taps.
  SetShown(mainCamera.Get(), true);
  SetShown(overlookCam.Get(), false);
  SetShown(telescopeView.Get(), false);
  SetShown(bottomContainer.Get(), true);
  SetShown(mainView.Get(), true);
  if (myControlScript)
    if (Component* tap = myControlScript->GetComponentByName("MyControlScript"))
      tap->SetEnabled(true);
  telescopeSpeed = 1;
  // The field above is only this screen's copy of the speed; the camera director holds its own and
  // has to be told separately.
  Services::On<IMainCamera>(mainCameraScript.Get()).RestoreTelescopeSpeed();
  Services::On<IOrbitCamera>(mainCamera.Get()).SetAutoRotateOn(false);
}

void MainCanvasController::ClickTelescopeSpeedBtn() {
  // Indexed by the speed itself, 1 to 3, so entry 0 is just a filler and speed 1 shows no label.
  static const char* const kLabels[4] = {"", "", "X2", "X3"};
  // Cycles 1, 2, 3 and back to 1.
  telescopeSpeed = telescopeSpeed == 1 ? 2 : (telescopeSpeed == 2 ? 3 : 1);
  SetText(telescopeSpeedText.Get(), kLabels[telescopeSpeed]);
  Services::On<IMainCamera>(mainCameraScript.Get()).SetTelescopeSpeed(telescopeSpeed);
}

// ---- developer mode ----

void MainCanvasController::TestResetData() {
  // Hiding the developer buttons is not enough, as this action stays registered by name; the mode
  // is therefore tested here too, as in the other two test actions.
  if (!Device::DeveloperMode()) return;
  GameData::ClearData();
  SatelliteData::ClearSateData(GameData::GetCurrentGalaxyIndex());
  Services::Get<IAchievementStore>().ClearAllData();
  // Reloading the scene makes the screens start again from the cleared data instead of the values
  // they still hold.
  SceneManager::LoadScene("MyGame");
}

void MainCanvasController::TestSaveData() {
  if (Device::DeveloperMode() && gameDataManager) gameDataManager->SaveDataOnce();
}

void MainCanvasController::TestAddMoney() {
  // Adds 10,000 seconds of production straight to the wallet, with no fly-in, held at the 32-bit
  // maximum.
  if (Device::DeveloperMode()) AddAtom(ProductionTimes(10000));
}

}  // namespace vel
