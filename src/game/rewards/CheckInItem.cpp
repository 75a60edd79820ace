// One check-in day: its texts, tick and claim.
#include "game/rewards/CheckInItem.h"

#include <memory>

#include "game/economy/IMainCanvas.h"
#include "game/economy/IProductionLoop.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/rewards/CheckInView.h"
#include "game/rewards/MyAchievementHelper.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// Shows one calendar day and carries out its claim. onStart writes the texts, while CheckInView
// sets the tick, the claimable state and the back reference, and calls CheckBtnClick for the day
// being claimed. That call records the streak and adds the diamonds at once; the collect effect
// only delays the screen refresh, the offline check and the closing of the calendar.
VEL_REGISTER_COMPONENT(CheckInItem, [](auto& f) {
  f.Add("dayNumber", &CheckInItem::dayNumber);
  f.Add("rewardNumber", &CheckInItem::rewardNumber);
  f.Add("rewardType", &CheckInItem::rewardType);
  f.Add("checkedImage", &CheckInItem::checkedImage);
  f.Add("thisButton", &CheckInItem::thisButton);
  f.Add("dayText", &CheckInItem::dayText);
  f.Add("rewardText", &CheckInItem::rewardText);
});

namespace {

IMainCanvas* Screen() {
  Node* canvas = SceneManager::Find("Canvas");
  return canvas ? canvas->GetComponent<IMainCanvas>() : nullptr;
}

}  // namespace

void CheckInItem::onStart() {
  if (dayText) {
    std::string text = MyLanguageHelper::GetLocalizedText("DayN");
    size_t at = text.find("{0}");
    // The placeholder is three characters long; a text without it is shown unchanged.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(dayNumber));
    dayText->text = text;
  }
  if (rewardText) rewardText->text = std::to_string(rewardNumber);
}

void CheckInItem::SetChecked(bool checked) {
  if (checkedImage) checkedImage->SetActive(checked);
}

void CheckInItem::SetClaimable(bool claimable) {
  if (thisButton) thisButton->interactable = claimable;
}

void CheckInItem::CheckBtnClick(bool isDouble) {
  MyAchievementHelper::SaveKeepLoginDay();
  SetChecked(true);
  SetClaimable(false);
  // An Energy entry ends here, with the streak saved and the day ticked: no diamonds, no offline
  // check, no day 2 production, and the calendar is not closed from this method.
  if (rewardType != RewardType::Diamond) return;
  Constants::AddDiamondCount(isDouble ? 2 * rewardNumber : rewardNumber);

  Ref<CheckInView> view = checkInView;
  // The flag is shared by all copies of the callback, so the follow-up happens once even if the
  // callback is invoked again.
  auto done = std::make_shared<bool>(false);
  auto collected = [view, done] {
    if (*done) return;
    *done = true;
    if (IMainCanvas* screen = Screen()) {
      screen->RefreshDiamond();
      screen->CheckOfflineMoney();
    }
    if (view) view->Close();
  };
  Node* canvas = SceneManager::Find("Canvas");
  Node* effect = canvas ? Resources::InstantiateView(ICollectEffect::kView, canvas) : nullptr;
  if (effect)
    Services::On<ICollectEffect>(effect).StartCollectEffect(ICollectEffect::kDiamonds, collected);
  else
    collected();  // no fly-in: the calendar still closes and the offline check still runs

  if (dayNumber == 2) {
    Node* container = SceneManager::Find("MainContainer");
    if (auto* manager = container ? container->GetComponent<IProductionLoop>() : nullptr) {
      // Multiplied in 64 bits: 4,000,000 times 600 is 2,400,000,000, above the int limit, so it is
      // cut to 2,147,483,647. A doubled claim does not double this amount.
      long long atoms =
          static_cast<long long>(manager->GetAllAtomProduct()) * kDayTwoProductionSeconds;
      manager->AddAtom(atoms > 2147483647LL ? 2147483647 : static_cast<int>(atoms));
    }
    if (canvas)
      if (Node* coins = Resources::InstantiateView(ICollectEffect::kView, canvas))
        Services::On<ICollectEffect>(coins).StartCollectEffect(ICollectEffect::kCoins, nullptr);
  }
}

}  // namespace vel
