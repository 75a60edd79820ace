// What the production loop and the roster tell the main screen: wallet and production readouts,
// and the experience bar with its level-up button. The main screen on "Canvas" implements it;
// until it does, these calls change nothing.
#pragma once

namespace vel {

class IMainCanvas {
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
};

}  // namespace vel
