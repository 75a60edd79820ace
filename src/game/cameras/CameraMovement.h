// Scrolls the camera along one axis at `cameraSpeed` units a second, in the scroll direction of
// the scene's space background: x for the horizontal directions, y for the vertical ones. The
// other coordinates stay.
#pragma once

#include "game/cameras/ISpaceBackground.h"
#include "platform/scene.h"

namespace vel {

class CameraMovement : public Component {
  VEL_COMPONENT(CameraMovement)
 public:
  float cameraSpeed = 8.0f;
  float currentScrollPosition = 0.0f;  // seconds of scrolling

  void onStart() override;
  void onFrame() override;

 private:
  SpaceScrollDirection direction_ = SpaceScrollDirection::LeftToRight;
};

}  // namespace vel
