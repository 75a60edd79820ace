// The settings' "More games" row: its button pushes the cross-promotion screen on the view stack
// (once; a second press while it is open does nothing).
#pragma once

#include "platform/scene.h"

namespace vel {

class CrossShareOpener : public Component {
  VEL_COMPONENT(CrossShareOpener)
 public:
  void OpenCrossShare();
};

}  // namespace vel
