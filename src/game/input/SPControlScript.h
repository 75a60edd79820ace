// Tap to earn in the single-planet scene: as in the main scene, with that scene's data manager
// (reached through its face) paying half a second of the planet's production.
#pragma once

#include "platform/camera.h"
#include "platform/scene.h"

namespace vel {

class SPControlScript : public Component {
  VEL_COMPONENT(SPControlScript)
 public:
  Ref<Node> mVfxHelper;
  Ref<Camera> mainCamera;
  Ref<Node> mainGameController;  // the single-planet controller; no pay when unset

  void TouchDown(Vector3 screenPosition);

  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace vel
