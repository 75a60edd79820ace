// Tap to earn in the single-planet scene.
#include "game/input/SPControlScript.h"

#include "game/economy/ISPDataManager.h"
#include "game/effects/ITapEffects.h"
#include "game/input/GlobalTouchManager.h"
#include "game/input/MyControlScript.h"
#include "game/settings/IHaptics.h"
#include "platform/content.h"

namespace vel {

// Follows the same path as MyControlScript, borrowing its ray test and tap formula, but reads
// production and the multiplier from the ISPDataManager service. The linked controller node serves
// only as a switch: its presence decides whether a tap pays. Handlers are added and removed with
// activation.
VEL_REGISTER_COMPONENT(SPControlScript, [](auto& f) {
  f.Add("mVfxHelper", &SPControlScript::mVfxHelper);
  f.Add("mainGameController", &SPControlScript::mainGameController);
});

void SPControlScript::onStart() {
  // Only an unset camera is filled in, so one assigned before start is kept.
  if (!mainCamera) mainCamera = Camera::Main();
}

void SPControlScript::onActivate() {
  GlobalTouchManager::TouchDownEvent.Add(this, &SPControlScript::TouchDown);
}

void SPControlScript::onDeactivate() {
  GlobalTouchManager::TouchDownEvent.Remove(this, &SPControlScript::TouchDown);
}

void SPControlScript::TouchDown(Vector3 screenPosition) {
  Vector3 at = MyControlScript::GetWorldPositionOnPlane(mainCamera.Get(), screenPosition,
                                                        MyControlScript::kRayLength);
  ITapEffects& effects =
      mVfxHelper ? Services::On<ITapEffects>(mVfxHelper.Get()) : Services::Get<ITapEffects>();
  if (mainGameController) {
    // The service is looked up only when the controller is linked, so a scene without one never
    // asks for it.
    ISPDataManager& data = Services::Get<ISPDataManager>();
    int amount = MyControlScript::TapValue(data.GetAllAtomProduct(), data.GetMoneyBonusMulti());
    effects.PlayTouchPop(at, amount);
    data.AddAtom(amount);
  } else {
    effects.PlayTouchPop(at, 1);
  }
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
}

}  // namespace vel
