// One day of the seven-day check-in calendar: its day number, its reward (diamonds, or an
// "energy" entry that only marks the day) and the tick of a claimed day. Claiming advances the
// login streak, pays the reward (twice with a video) and, once the diamonds have flown in, runs
// the offline-earnings check and closes the calendar. Day 2 also pays 600 s of production.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CheckInView;

class CheckInItem : public Component {
  VEL_COMPONENT(CheckInItem)
 public:
  enum class RewardType { Diamond = 0, Energy = 1 };
  static constexpr int kDayTwoProductionSeconds = 600;

  int dayNumber = 1;
  int rewardNumber = 0;
  RewardType rewardType = RewardType::Diamond;
  Ref<Node> checkedImage;
  Ref<Button> thisButton;
  Ref<Text> dayText, rewardText;
  Ref<CheckInView> checkInView;

  void onStart() override;
  void CheckBtnClick(bool isDouble);
  void SetChecked(bool checked);
  void SetClaimable(bool claimable);
};

template <>
struct EnumNames<CheckInItem::RewardType> {
  static constexpr std::pair<CheckInItem::RewardType, const char*> kNames[] = {
      {CheckInItem::RewardType::Diamond, "Diamond"}, {CheckInItem::RewardType::Energy, "Energy"}};
};
template <>
struct FieldCodec<CheckInItem::RewardType, void> : NamedEnumCodec<CheckInItem::RewardType> {};

}  // namespace vel
