// A free-look fly camera for the desktop: the mouse turns it (the tilt within +-90 degrees), the
// movement axes fly it along its flattened view direction and its right, and it is kept within
// `maxRadius` of the origin horizontally (its height is free).
#pragma once

#include "platform/scene.h"

namespace vel {

class RadialFlyCam : public Component {
  VEL_COMPONENT(RadialFlyCam)
 public:
  float sensitivity = 10.0f;
  float speed = 10.0f;
  float maxRadius = 30.0f;
  float rotationX = 0.0f;  // degrees about the up axis
  float rotationY = 0.0f;  // degrees about the left axis
  Vector3 facing{0, 0, 1};
  Vector2 Hposition;

  void onFrame() override;
};

}  // namespace vel
