// Tap to earn in the main scene: on the gesture manager's touch-down, finds the touched point on
// the invisible tap plane (layer "TransparentFX", within 10 units of the camera; the origin on a
// miss), pays half a second's production (at least 1; three times that while the boost runs)
// through the production loop, shows the pop with the amount and gives a light haptic tick.
// Without a roster linked it shows a pop of 1 and pays nothing.
#pragma once

#include "platform/camera.h"
#include "platform/scene.h"

namespace vel {

class MainGameController;

class MyControlScript : public Component {
  VEL_COMPONENT(MyControlScript)
 public:
  static constexpr float kRayLength = 10.0f;

  Ref<Node> mVfxHelper;  // the tap effects; the scene's own when unset
  Ref<Camera> mainCamera;
  Ref<MainGameController> mainGameController;

  // Atoms a tap pays for `production` atoms a second: half of it truncated, at least 1, three
  // times that while a boost runs (multiplier 3 or more); never past the wallet's limit.
  static int TapValue(int production, float moneyBonusMulti);
  // The world point under `screenPosition` on the tap plane, or the origin.
  static Vector3 GetWorldPositionOnPlane(const Camera* camera, Vector3 screenPosition,
                                         float maxLength);
  // The touch-down handler.
  void TouchDown(Vector3 screenPosition);

  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace vel
