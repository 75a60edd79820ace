// One mesh of the jump effect's tunnel: after its start delay it grows toward ScaleTo and fades
// in ("_Alpha" of its material), after its fade delay it fades out, turning about z all along;
// every rate is multiplied by the jump's speed.
#pragma once

#include "platform/scene.h"

namespace vel {

class WarpJumpTunnel : public Component {
  VEL_COMPONENT(WarpJumpTunnel)
 public:
  float StartDelay = 0.2f;
  float FadeDelay = 1.2f;
  Vector3 ScaleTo{1.5f, 1.5f, 1.5f};
  float ScaleTime = 1;
  float ColorTime = 4;
  float ColorFadeTime = 3;
  float RotationSpeed = 60;
  bool grow = false;
  float speed = 1;
  float alpha = 0;

  void Init(float jumpSpeed);
  void onFrame() override;

 private:
  Routine Toggle(float delay);
  void SetAlpha(float a);
};

}  // namespace vel
