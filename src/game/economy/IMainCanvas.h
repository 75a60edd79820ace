// What the rest of the game tells the main screen (`MainCanvasController` on "Canvas"): wallet,
// production and diamond readouts, the experience bar with its level-up button, the layer tip,
// the red dots, the coin and diamond fly-in rewards, and what the offer pop-ups (boost, bonus,
// auto-tap, small shop, meteor gifts) ask of the screen that opened them. Until the main screen
// implements it, these calls change nothing (and a coin or diamond reward through it is not paid).
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

class IMainCanvas {
  VEL_FACE(IMainCanvas, "MainCanvasController")
 public:
  virtual ~IMainCanvas() = default;
  // The wallet readout, in wallet units.
  virtual void ChangeAtomText(int /*count*/) {}
  // The production readout, in wallet units per second.
  virtual void ChangeProductSpeedText(int /*speed*/) {}
  // Experience bar fill, 0..1.
  virtual void SetLevelProgress(float /*fill*/) {}
  // The experience is full: fill the bar, hide its container and show the level-up button.
  virtual void ShowLevelUpReady() {}
  // The diamond readout from the stored balance.
  virtual void UpdateDiamondText() {}
  virtual void RefreshDiamond() {}
  // Adds diamonds to the balance and refreshes the readout.
  virtual void AddDiamond(int /*num*/) {}
  // Coins fly to the wallet; `num` atoms are paid when they arrive.
  virtual void ShowCoinEffect(int /*num*/) {}
  // Pays at once every reward still flying in, so a save made next holds it.
  virtual void PayPendingRewards() {}
  // The tip over the main screen when a planet finishes a layer (fade in, hold, fade out).
  virtual void ShowDoneLayerTip(const std::string& /*tipStr*/, bool /*showAds*/) {}
  // The achievement button's red dot; CheckRedPoint recomputes both dots.
  virtual void SetAchieveRedpoint(bool /*visible*/) {}
  virtual void CheckRedPoint() {}
  // The level lottery wheel closed: perform the level-up.
  virtual void ShowLevelLotteryEnd() {}
  // The lucky wheel button's red dot.
  virtual void SetWheelRedpoint(bool /*visible*/) {}
  // The day's check-in was claimed: the offline earnings are checked now, with their pop-up.
  virtual void CheckOfflineMoney() {}

  // ---- what the offer pop-ups ask ----
  // What the time-machine bonus pays now (300 s of production, boosted while a boost runs).
  virtual int BonusAmount() { return 0; }
  // Seconds left of the boost and the auto-tap, as last saved.
  virtual int BoostLeftTime() { return 0; }
  virtual int AutoLeftTime() { return 0; }
  // Video offers: each shows a rewarded video whose completion pays the matching success.
  virtual void ShowBoostAds() {}
  virtual void BoostAdsSucc() {}
  virtual void ShowBonusAds() {}
  virtual void BonusAdsSucc() {}
  virtual void ResetBonusBarTime(int /*time*/) {}
  virtual void ShowAutoTapAds() {}
  virtual void StartAutoTap() {}
  virtual void ShowShopSmallAds() {}
  // Diamonds fly to the readout; `num` diamonds are paid when they arrive.
  virtual void ShowDiamondEffect(int /*num*/) {}
};

}  // namespace vel
