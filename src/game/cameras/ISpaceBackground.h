// The scroll direction of a scene's space background (the background package's manager), which
// `CameraMovement` follows. A scene without one scrolls left to right.
#pragma once

#include "platform/services.h"

namespace vel {

enum class SpaceScrollDirection { LeftToRight = 0, RightToLeft = 1, DownToUp = 2, UpToDown = 3 };

class ISpaceBackground {
  VEL_FACE(ISpaceBackground, "SpaceManager")
 public:
  virtual ~ISpaceBackground() = default;
  virtual SpaceScrollDirection GetScrollDirection() const {
    return SpaceScrollDirection::LeftToRight;
  }
};

}  // namespace vel
