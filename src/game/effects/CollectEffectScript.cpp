// The collect effect's flight and its once-only callback (see CollectEffectScript.h).
#include "game/effects/CollectEffectScript.h"

#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Flies a swarm of icons to a counter and then runs the caller's callback. Play instantiates the
// view and hands over to StartCollectEffect, which stores the callback and starts the Collect
// routine. Each way out, whether arrival, a routine that cannot start or teardown, goes through
// Pay, which empties the stored callback so that it cannot run twice. isRuning guards the stored
// callback while a flight is under way.
VEL_REGISTER_COMPONENT(CollectEffectScript, [](auto& f) {
  f.Add("coinCount", &CollectEffectScript::coinCount);
  f.Add("coinTemplate", &CollectEffectScript::coinTemplate);
  f.Add("endPointTrans", &CollectEffectScript::endPointTrans);
  f.Add("diamondTemplate", &CollectEffectScript::diamondTemplate);
  f.Add("endPointTrans2", &CollectEffectScript::endPointTrans2);
  f.Add("moneyText", &CollectEffectScript::moneyText);
});

VEL_REGISTER_ACTIONS(CollectEffectScript, [](auto& a) {
  a.Add("ClickCollectEffect", &CollectEffectScript::ClickCollectEffect);
});

void CollectEffectScript::Play(const std::string& viewPath, Node* parent, int type,
                               std::function<void()> onCollected) {
  Node* view = Resources::InstantiateView(viewPath, parent);
  CollectEffectScript* effect =
      view ? view->GetComponentInChildren<CollectEffectScript>() : nullptr;
  if (!effect) {
    if (view) {
      Log("CollectEffectScript: '" + viewPath + "' has no CollectEffectScript; paying at once");
      // The view loaded but has nothing to drive or remove it, so it is destroyed here before the
      // callback runs.
      Destroy(view);
    }
    if (onCollected) onCollected();
    return;
  }
  effect->StartCollectEffect(type, std::move(onCollected));
}

void CollectEffectScript::StartCollectEffect(int type, std::function<void()> onCollected) {
  if (isRuning) return;
  callback_ = std::move(onCollected);
  if (!StartRoutine(Collect(type))) {
    // The view is inactive and cannot run its flight: pay now rather than never.
    isRuning = false;
    Pay();
  }
}

void CollectEffectScript::SetInvisibleMoneyText() {
  if (!moneyText) return;
  if (auto record = GameData::ReadAllGameData())
    moneyText->text = Constants::FormatBigMoney(record->atomNum);
}

void CollectEffectScript::Pay() {
  // The callback is moved to a local and the member cleared before the call, so a Pay reached from
  // inside the callback, or later from onTeardown, finds nothing to run.
  std::function<void()> pay = std::move(callback_);
  callback_ = nullptr;
  if (pay) pay();
}

Routine CollectEffectScript::Collect(int type) {
  isRuning = true;
  SetInvisibleMoneyText();
  co_await NextFrame();

  Node* icon = type != kCoins ? diamondTemplate.Get() : coinTemplate.Get();
  Node* target = type != kCoins ? endPointTrans2.Get() : endPointTrans.Get();
  coinGoList.clear();
  if (icon) {
    // Without a counter node the icons fly back to this view's own position.
    Vector3 end = target ? target->Position() : GetNode()->Position();
    for (int i = 0; i < coinCount; ++i) {
      Node* coin = Instantiate(*icon, GetNode());
      coin->SetActive(true);
      coinGoList.emplace_back(coin);
      // Each axis gets up to 2 * 200 = 400 units of scatter. The relative burst ends at 0.3 s,
      // before the flight starts at 0.4 s, so the two moves never pull on an icon together.
      Vector3 offset{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), 0};
      Tween::Move(coin, offset * 200.0f, 0.3f).SetRelative();
      Tween::Move(coin, end, 0.5f).SetDelay(0.4f);
    }
  } else {
    Log("CollectEffectScript: " + GetNode()->Path() + " has no " +
        (type != kCoins ? "diamond" : "coin") + " icon template");
  }
  // Matches the flight's end, 0.4 s delay plus 0.5 s travel; change these times together or the
  // sound will miss the arrival.
  co_await Wait(0.9f);
  if (type != kCoins)
    Services::Get<IAudio>().PlayDiamondAudio();
  else
    Services::Get<IAudio>().PlayCoinAudio();
  co_await Wait(0.1f);

  // The links are read again after the waits because an icon may have been destroyed meanwhile.
  for (Ref<Node>& c : coinGoList)
    if (Node* n = c.Get()) n->SetActive(false);
  co_await NextFrame();

  for (Ref<Node>& c : coinGoList)
    if (Node* n = c.Get()) Destroy(n);
  coinGoList.clear();
  isRuning = false;
  // Paying comes before Destroy, so the teardown that follows finds the callback already spent.
  Pay();
  Destroy(GetNode());
}

void CollectEffectScript::onTeardown() {
  StopAllRoutines();
  // Torn down before the icons arrived: the reward is still paid, once.
  Pay();
}

}  // namespace vel
