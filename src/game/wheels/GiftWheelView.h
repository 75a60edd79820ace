// The gift wheel ("Views/Main/GiftWheelView"): six diamond gifts round a board that turns
// clockwise and slows by itself; a free spin 4 hours after the last one (the same stored time
// as the lucky wheel's free spin, "GIFT_NEXT_FREE_TIME"), otherwise a spin for a rewarded
// video. The sector under the pointer when the board stops is paid and the wheel closes. A
// table with a gift this wheel cannot pay (only type 1, diamonds) is refused when it opens.
#pragma once

#include <vector>

#include "platform/content.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

struct MySpinEntity {
  int type = 1;  // 1: diamonds
  int num = 0;
  static void ContentFields(FieldList<MySpinEntity>& f) {
    f.Add("type", &MySpinEntity::type);
    f.Add("num", &MySpinEntity::num);
  }
};

class GiftWheelView : public Component {
  VEL_COMPONENT(GiftWheelView)
 public:
  static constexpr const char* kPath = "Views/Main/GiftWheelView";
  static constexpr const char* GIFT_NEXT_FREE_TIME = "GIFT_NEXT_FREE_TIME";
  static constexpr int kFreeGiftSeconds = 14400;  // a free spin every 4 hours
  static constexpr int kDiamondGift = 1;

  // ---- content ----
  std::vector<MySpinEntity> spinEntities;
  std::vector<Ref<Node>> spinItems;  // the label template of each gift
  std::vector<Color> sectorColors;
  Ref<Node> panelView, boardTrans, sectorParent, sectorTemplate;
  float itemRadius = 150;
  float mSlowDelta = 3.5f;  // speed lost per frame at 60 frames a second
  float shineRotateSpeed = 20;
  Ref<Node> bonusShineTrans, ADText, NoAdText;
  Ref<Button> startLotteryBtn, closeBtn;
  Ref<Text> nextTimeText;

  // ---- state ----
  float itemPerAngle = 0;
  bool isRollStopped = true;
  float mInitSpeed = 0;
  float boardAngle = 0;
  bool isShowingBonus = false;
  bool isFreeStart = false;
  bool refused = false;  // the table holds a gift this wheel cannot pay
  std::vector<Ref<Node>> spinCopies;
  RoutineHandle freeCoro;

  static int GetFreeGiftSeconds();
  static void SaveCurrentGiftTime();
  // The gift under the pointer with the board at `angle` (0 to 360): the first i with
  // i × itemPerAngle + itemPerAngle / 2 > angle, else 0.
  static int PrizeIndexAt(float angle, int count);

  void StartLotteryClick();
  void Close();

  void onStart() override;
  void onFrame() override;
  Routine FreeCountdown();

 private:
  void StartTurning(float speed);
  void Evaluate();
  bool paid_ = false;
};

}  // namespace vel
