// Sets the camera's vertical field of view once, at creation, by the screen's aspect ratio:
// 16:9 phones, 4:3 tablets and the taller 19.5:9 phones each get their own view; other shapes
// keep the scene's.
#pragma once

#include "platform/scene.h"

namespace vel {

class CameraViewAdapter : public Component {
  VEL_COMPONENT(CameraViewAdapter)
 public:
  float iPhoneView = 60.0f;
  float iPadView = 70.0f;
  float iPhoneXView = 50.0f;

  // The field of view for a width / height ratio, or `current` when none fits.
  float ViewFor(float ratio, float current) const;
  void onCreate() override;
};

}  // namespace vel
