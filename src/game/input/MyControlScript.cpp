// Tap to earn in the main scene.
#include "game/input/MyControlScript.h"

#include <cstdint>

#include "game/economy/GameDataManager.h"
#include "game/economy/MainGameController.h"
#include "game/effects/ITapEffects.h"
#include "game/input/GlobalTouchManager.h"
#include "game/settings/IHaptics.h"
#include "platform/content.h"
#include "platform/physics.h"

namespace vel {

// Listens for the gesture manager's touch-down while active and turns each one into a payment, a
// pop and a haptic tick. TouchDown finds the world point first, then computes one amount that
// serves both the pop and the wallet. GetWorldPositionOnPlane and TapValue are static and keep no
// state, so SPControlScript uses them too.
VEL_REGISTER_COMPONENT(MyControlScript, [](auto& f) {
  f.Add("mVfxHelper", &MyControlScript::mVfxHelper);
  f.Add("mainGameController", &MyControlScript::mainGameController);
});

int MyControlScript::TapValue(int production, float moneyBonusMulti) {
  // Production 7 gives 3, or 9 with the boost; production 1 truncates to 0 and is raised to 1
  // before tripling. The 64-bit amount leaves room to triple before the cap.
  std::int64_t amount = static_cast<std::int64_t>(static_cast<float>(production) * 0.5f);
  if (amount < 1) amount = 1;
  if (moneyBonusMulti >= 3.0f) amount *= 3;
  return static_cast<int>(std::min<std::int64_t>(amount, GameDataManager::kOverflowWallet));
}

Vector3 MyControlScript::GetWorldPositionOnPlane(const Camera* camera, Vector3 screenPosition,
                                                 float maxLength) {
  if (!camera) return Vector3::Zero();
  RaycastHit hit;
  // The mask limits the ray to the tap plane's layer, so colliders on other layers cannot catch
  // the tap.
  if (Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, maxLength,
                       Layers::GetMask({"TransparentFX"})))
    return hit.point;
  return Vector3::Zero();
}

void MyControlScript::onStart() {
  if (!mainCamera) mainCamera = Camera::Main();
}

void MyControlScript::onActivate() {
  // Must pair with the Remove in onDeactivate: a second registration would pay each tap twice.
  GlobalTouchManager::TouchDownEvent.Add(this, &MyControlScript::TouchDown);
}

void MyControlScript::onDeactivate() {
  GlobalTouchManager::TouchDownEvent.Remove(this, &MyControlScript::TouchDown);
}

void MyControlScript::TouchDown(Vector3 screenPosition) {
  Vector3 at = GetWorldPositionOnPlane(mainCamera.Get(), screenPosition, kRayLength);
  ITapEffects& effects =
      mVfxHelper ? Services::On<ITapEffects>(mVfxHelper.Get()) : Services::Get<ITapEffects>();
  GameDataManager* data = mainGameController ? mainGameController->gameDataManager.Get() : nullptr;
  if (data) {
    int amount = TapValue(data->GetAllAtomProduct(), data->moneyBonusMulti);
    effects.PlayTouchPop(at, amount);
    data->AddAtom(amount);
  } else {
    effects.PlayTouchPop(at, 1);
  }
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
}

}  // namespace vel
