// The single-planet screen: readouts, selector, buffs and the mode's buttons.
#include "game/singleplanet/SPCanvasController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/achievements/IAchievementStore.h"
#include "game/economy/SatelliteData.h"
#include "game/effects/ICollectEffect.h"
#include "game/hud/AutoTapPayout.h"
#include "game/hud/MoneyText.h"
#include "game/hud/PanelSelector.h"
#include "game/offers/VideoPayout.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/IHaptics.h"
#include "game/singleplanet/SPDataMananger.h"
#include "game/singleplanet/SPGameController.h"
#include "game/wheels/WheelNormalView.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/tools.h"

namespace vel {

// Runs the single-planet screen: it writes the readouts, opens pop-up views and hands taps, coin
// rewards and boosts to the linked data manager, which owns the wallet and the multiplier. The
// selector's choice goes to the game controller, whose panel number sets how many grades an
// upgrade buys. Rewards wait in flights_ as callbacks, looked at each frame while there are some
// and forced through on deactivation and teardown. Diamonds are kept by Constants, not by the data
// manager, so they can be credited without this screen.
VEL_REGISTER_COMPONENT(SPCanvasController, [](auto& f) {
  using C = SPCanvasController;
  f.Add("mainView", &C::mainView);
  f.template Add<Ref<Button>>("boostBtn", &C::boostBtn);
  f.Add("x1Btn", &C::x1Btn);
  f.Add("x10Btn", &C::x10Btn);
  f.Add("xMaxBtn", &C::xMaxBtn);
  f.Add("lastXBtnIndex", &C::lastXBtnIndex);
  f.Add("atomText", &C::atomText);
  f.Add("productSpeedText", &C::productSpeedText);
  f.Add("levelText", &C::levelText);
  f.Add("diamondText", &C::diamondText);
  f.template Add<Ref<Node>>("clickTouchTrans", &C::clickTouchTrans);
  f.Add("gameDataManager", &C::gameDataManager);
  f.Add("mainGameController", &C::mainGameController);
  f.Add("mainCamera", &C::mainCamera);
  f.Add("wheelRedpoint", &C::wheelRedpoint);
  f.template Add<Ref<Button>>("autoTouchBar", &C::autoTouchBar);
  f.template Add<Ref<Node>>("clickFireBtn", &C::clickFireBtn);
  f.template Add<Ref<Node>>("bonusBarBtn", &C::bonusBarBtn);
  f.Add("developerButtons", &C::developerButtons);
});

VEL_REGISTER_ACTIONS(SPCanvasController, [](auto& a) {
  using C = SPCanvasController;
  a.Add("Clickx1Btn", &C::Clickx1Btn)
      .Add("Clickx10Btn", &C::Clickx10Btn)
      .Add("ClickxMaxBtn", &C::ClickxMaxBtn)
      .Add("ClickBonusBtn", &C::ClickBonusBtn)
      .Add("ClickBoostBtn", &C::ClickBoostBtn)
      .Add("ClickFireTouch", &C::ClickFireTouch)
      .Add("ClickOpenShopCanvas", &C::ClickOpenShopCanvas)
      .Add("ClickGiftWheelBtn", &C::ClickGiftWheelBtn)
      .Add("ClickBlackholeBtn", &C::ClickBlackholeBtn)
      .Add("ClickDiamondAddBtn", &C::ClickDiamondAddBtn)
      .Add("ClickGalaxyMapBtn", &C::ClickGalaxyMapBtn)
      .Add("TestResetData", &C::TestResetData)
      .Add("TestSaveData", &C::TestSaveData)
      .Add("TestAddMoney", &C::TestAddMoney);
});

namespace {

void ShowSPNode(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetSPText(Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// The unboosted rate, read afresh from the live record on each call; 0 without a data manager.
// Callers that want the boost apply the multiplier themselves.
int SPCanvasController::Production() const {
  return gameDataManager ? gameDataManager->GetAllAtomProduct() : 0;
}

Node* SPCanvasController::OpenView(const char* path) {
  return Resources::InstantiateView(path, GetNode());  // Resources names a missing view
}

// ---- start-up ----

void SPCanvasController::onCreate() { ShowSPNode(developerButtons.Get(), Device::DeveloperMode()); }

void SPCanvasController::onStart() {
  // Goes through SelectPanel with the stored index, so the game controller has a panel number that
  // matches the highlighted button before the first click.
  SelectPanel(lastXBtnIndex);
  ShowLevelView();
  RefreshDiamond();
  if (gameDataManager) {
    ChangeAtomText(gameDataManager->GetAtomCount());
    ChangeProductSpeedText(Production());
  }
  CheckBuffLeft();
  CheckRedPoint();
  bonusBarCoro = StartRoutine(CheckBonusCoro());
}

void SPCanvasController::onFrame() {
  if (!flights_.Empty()) flights_.Pay(false);
}

void SPCanvasController::onDeactivate() {
  // Rewards still flying are paid now, while the production loop can still take them.
  flights_.Pay(true);
}

void SPCanvasController::onTeardown() {
  SaveBuffLeft();
  flights_.Pay(true);
}

// ---- readouts ----

void SPCanvasController::ChangeAtomText(int count) { SetSPText(atomText.Get(), MoneyText(count)); }

void SPCanvasController::ChangeProductSpeedText(int speed) {
  // The speed passed on stays unmultiplied; the boost travels as a separate flag, read from the
  // data manager at this moment. A multiplier changed later needs another call to show.
  bool boosted = gameDataManager && gameDataManager->moneyBonusMulti >= kBoostMulti;
  SetSPText(productSpeedText.Get(), ProductionText(speed, boosted));
}

void SPCanvasController::UpdateDiamondText() {
  SetSPText(diamondText.Get(), std::to_string(Constants::GetDiamondCount()));
}

void SPCanvasController::AddDiamond(int num) {
  Constants::AddDiamondCount(num);
  RefreshDiamond();
}

void SPCanvasController::ShowLevelView() {
  // Without a data manager, or with a stored level below 1, the text reads "Lv.1".
  int level = gameDataManager ? gameDataManager->nowAllPlanetData.level : 1;
  SetSPText(levelText.Get(), "Lv." + std::to_string(std::max(level, 1)));
}

void SPCanvasController::SetWheelRedpoint(bool visible) {
  ShowSPNode(wheelRedpoint.Get(), visible);
}

void SPCanvasController::StartEffect(int type, std::function<void()> pay) {
  flights_.Start(GetNode(), type, std::move(pay), "");  // Resources names a missing view
}

// The callback may run after the screen has gone, so it tests its Ref then, not now. Coins belong
// to the data manager's live record; without that record there is nowhere to add them and they are
// dropped.
void SPCanvasController::ShowCoinEffect(int num) {
  Ref<SPCanvasController> self(this);
  StartEffect(ICollectEffect::kCoins, [self, num] {
    if (self && self->gameDataManager) self->gameDataManager->AddAtom(num);
  });
}

// Unlike coins, diamonds are still credited when the screen has gone: the count in Constants is
// raised directly and only the readout update is left out.
void SPCanvasController::ShowDiamondEffect(int num) {
  Ref<SPCanvasController> self(this);
  StartEffect(ICollectEffect::kDiamonds, [self, num] {
    if (self)
      self->AddDiamond(num);
    else
      Constants::AddDiamondCount(num);
  });
}

void SPCanvasController::CheckRedPoint() {
  // The dot shows once the wait for the free wheel prize has run down to 0 or below.
  SetWheelRedpoint(WheelNormalView::GetFreePrizeSeconds() <= 0);
}

void SPCanvasController::SelectPanel(int index) {
  // Keeps the index that Select returns, not the one asked for. The panel number must be set
  // before the rows refresh, because upgrade prices are worked out from it.
  lastXBtnIndex = PanelSelector::Select(x1Btn.Get(), x10Btn.Get(), xMaxBtn.Get(), index);
  if (mainGameController) {
    mainGameController->SetPanelAddNum(PanelSelector::PanelNumber(lastXBtnIndex));
    mainGameController->RefreshListData();
  }
}

// ---- buttons ----

void SPCanvasController::ClickBonusBtn() { OpenView("Views/Main/BonusAdsView"); }
void SPCanvasController::ClickBoostBtn() { OpenView("Views/Main/BoostAdsView"); }
void SPCanvasController::ClickFireTouch() {
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  OpenView("Views/Main/AutoTapView");
}
void SPCanvasController::ClickOpenShopCanvas() { OpenView("Views/Main/ShopSmallView"); }
void SPCanvasController::ClickGiftWheelBtn() { OpenView("Views/Main/WheelNormalView"); }
void SPCanvasController::ClickBlackholeBtn() { SceneManager::LoadScene("MyTrivia"); }
void SPCanvasController::ClickDiamondAddBtn() { OpenView("Views/Main/ShopCanvas"); }
void SPCanvasController::ClickGalaxyMapBtn() { SceneManager::LoadScene("MyGalaxy"); }

// Half the production, cut to a whole number and never below 1, then tripled under the boost.
// Production 7 gives 3.5, so 3, or 9 boosted; production 1 gives 0, raised to 1, or 3 boosted. The
// tripling is done in 64 bits and capped at 2147483647, since half of a full 32-bit production
// times 3 no longer fits an int.
int SPCanvasController::AutoTapValue(int production, float multi) {
  int base = static_cast<int>(std::trunc(0.5 * production));
  if (base < 2) base = 1;
  return multi == kBoostMulti ? static_cast<int>(std::min(3LL * base, 2147483647LL)) : base;
}

void SPCanvasController::ClickTouchMoney(bool viber) {
  // The multiplier is handed to AutoTapValue because Production() leaves it out. Without a data
  // manager the amount is 1.
  int pay = gameDataManager ? AutoTapValue(Production(), gameDataManager->moneyBonusMulti) : 1;
  AutoTapPayout::Pay(gameDataManager.Get(), pay,
                     {clickTouchTrans.Get(), mainCamera.Get(), mainView.Get()}, viber);
}

// ---- buffs ----

void SPCanvasController::ApplyBoostMultiplier(float multi) {
  // The multiplier is stored first, because ChangeProductSpeedText reads it back to decide whether
  // the text shows a boost.
  if (gameDataManager) gameDataManager->moneyBonusMulti = multi;
  ChangeProductSpeedText(Production());
}

// Production 12 pays 12 x 300 = 3600. The product is taken in 64 bits and capped at INT_MAX, which
// it reaches once production passes 7158278.
int SPCanvasController::BonusAmount() {
  return static_cast<int>(
      std::min<long long>(static_cast<long long>(Production()) * kBonusSeconds, INT_MAX));
}

void SPCanvasController::ShowShopSmallAds() {
  // The video may end after this screen has gone, so the reward tests the Ref when it is paid:
  // with the screen the diamonds fly in, without it they go straight to the count. A failed video
  // has no callback of its own.
  Ref<SPCanvasController> self(this);
  auto pay = VideoPayout::Once(
      [self] {
        if (self)
          self->ShowDiamondEffect(kShopSmallDiamonds);
        else
          Constants::AddDiamondCount(kShopSmallDiamonds);
      },
      nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

// ---- developer mode ----

void SPCanvasController::TestResetData() {
  // The developer buttons are hidden outside developer mode, but the actions stay registered, so
  // each of the three tests checks the mode itself.
  if (!Device::DeveloperMode()) return;
  GameData::ClearData();
  SatelliteData::ClearSateData(GameData::GetCurrentGalaxyIndex());
  Services::Get<IAchievementStore>().ClearAllData();
  // The emptied progress keeps the planet from saving on the way out; it starts afresh here.
  GameData::AddTestSPData();
  SceneManager::LoadScene("MyPlanet");
}

void SPCanvasController::TestSaveData() {
  if (Device::DeveloperMode() && gameDataManager) gameDataManager->SaveDataOnce();
}

void SPCanvasController::TestAddMoney() {
  if (!Device::DeveloperMode() || !gameDataManager) return;
  // Multiplied in 64 bits so that a large production cannot overflow; the cast to float picks the
  // AddAtom that clamps the sum to the wallet's range.
  gameDataManager->AddAtom(static_cast<float>(static_cast<long long>(Production()) * 10000));
}

}  // namespace vel
