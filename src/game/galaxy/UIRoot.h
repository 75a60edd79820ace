// The root of a scene with a view stack, on its canvas node: gives the canvas the screen
// registry and the stack (which then opens the galaxy map) when the scene starts.
#pragma once

#include "platform/scene.h"

namespace vel {

class UIRoot : public Component {
  VEL_COMPONENT(UIRoot)
 public:
  void onCreate() override;
};

}  // namespace vel
