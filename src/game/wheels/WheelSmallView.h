// The level-up lottery ("Views/Main/WheelSmallView", opened instead of the level-up screen on
// every third level): one free spin of a drawn wheel paying diamonds or atoms (atom sectors pay
// the production of 180 s, plus 60 s for each step away from sector 3), or 10 diamonds for
// closing it unspun. Either way the level rises through the main screen's ShowLevelLotteryEnd,
// exactly once per wheel: the prize button, the close and a second click are latched.
#pragma once

#include <vector>

#include "game/wheels/WheelSectors.h"
#include "game/wheels/WheelSpin.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class WheelSmallView : public Component {
  VEL_COMPONENT(WheelSmallView)
 public:
  static constexpr const char* kPath = "Views/Main/WheelSmallView";
  static constexpr int kCloseDiamonds = 10;

  // ---- content ----
  std::vector<PrizeItem> prizeItemsData;
  std::vector<Color> sectorColors;
  float wheelRotateSpeed = 1800, upSpeedTime = 0.4f, minTime = 0.6f, slowDownSpeed = 1.8f;
  Ref<Node> panelView, wheel, sectorParent, sectorTemplate;
  Ref<Button> startBtn, closeBtn;
  Ref<Text> showPrizeText;
  Ref<Node> showPrizeImg, lotteryViewTrn, showPrizeViewTrn;

  // ---- state ----
  std::vector<Ref<Node>> prizeItems;
  std::vector<float> prizeProbability;
  std::vector<int> prizeAmounts;  // what each sector pays (atoms computed at opening)
  float itemAngle = 0;
  WheelSpin spin;

  // An atom sector's prize: production × (180 + 60 × |index − 3|), clamped to the int range.
  static int EnergyPrize(int production, int index);

  void ClickStartLottery();
  void GetPrizeBtnClick();
  void CloseBtnClick();

  void onStart() override;
  void onFrame() override;

 private:
  void Finish();
  bool spun_ = false;
  bool done_ = false;
};

}  // namespace vel
