// The lucky wheel ("Views/Main/WheelNormalView", from the main screen's wheel button): diamond
// prizes on a drawn wheel, one free spin 20 minutes after the last one and three more a day by
// rewarded video. A stopped wheel shows the prize page: take it, or double it with a video. The
// close stays disabled while the wheel turns (the spin is already spent), and every close sets
// the main screen's wheel dot from the free-spin clock.
//
// Stored: "GIFT_NEXT_FREE_TIME" (local time of the last free spin, "yyyy-MM-dd HH:mm:ss"),
// "GIFT_NUMBER" (video spins used today, 0 to 5) and "SHOWAD_LASTTIME" (the local date,
// "yyyy-MM-dd", they were counted on; an older day-of-month number is read once and replaced).
#pragma once

#include <vector>

#include "game/wheels/WheelSectors.h"
#include "game/wheels/WheelSpin.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class WheelNormalView : public Component {
  VEL_COMPONENT(WheelNormalView)
 public:
  static constexpr const char* kPath = "Views/Main/WheelNormalView";
  static constexpr const char* PRIZE_NEXT_FREE_TIMER = "GIFT_NEXT_FREE_TIME";
  static constexpr const char* GIFT_NUMBER = "GIFT_NUMBER";
  static constexpr const char* SHOWAD_LASTTIME = "SHOWAD_LASTTIME";
  static constexpr int giftNumber = 3;           // video spins a day
  static constexpr int kGiftNumberCap = 5;       // the stored count never goes past this
  static constexpr int kFreeSpinSeconds = 1200;  // a free spin every 20 minutes

  // ---- content ----
  std::vector<PrizeItem> prizeItemsData;  // in sector order
  std::vector<Color> sectorColors;
  float wheelRotateSpeed = 1800, upSpeedTime = 0.4f, minTime = 0.8f, slowDownSpeed = 1.6f;
  Ref<Node> panelView, wheel, sectorParent, sectorTemplate;
  Ref<Button> lotteryBtn, adLotteryBtn, getPrizeBtn, takePrizeBtn, closeBtn;
  Ref<Text> giftNumberText, prizeTimeText, showPrizeText;
  Ref<Node> showPrizeImg;  // children "Diamond" and "Energy": the prize pictures
  Ref<Node> lotteryViewTrn, showPrizeViewTrn;

  // ---- state ----
  std::vector<Ref<Node>> prizeItems;
  std::vector<float> prizeProbability;
  float itemAngle = 0;
  bool isFreeStart = false;
  WheelSpin spin;
  RoutineHandle freeCoro, adsCoro, prizeAdsCoro;

  // Seconds until the next free spin (0: due); also drives the main screen's dot.
  static int GetFreePrizeSeconds();
  static void SaveCurrentPrizeTime();
  // Video spins used today after the day's reset ("GIFT_NUMBER").
  static int TodayVideoSpins();

  void LotteryBtnClick();
  void AdsLotteryBtnClick();
  void GetPrizesBtnClick();
  void ShowPrizeCloseBtnClick();
  void CloseBtnClick();

  void onStart() override;
  void onFrame() override;

  Routine FreeCountdown();

 private:
  void BuildSectors();
  void StartLottery();
  void PrizeShow();
  void RefreshGiftNumber();
  void AddDiamonds(int amount);
  void Close();
  bool paid_ = false;
};

}  // namespace vel
