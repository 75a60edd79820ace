// Destroys its node when told its job is over: the comet generator hands OnDeactivate to a
// comet's OnOrbitEnd, so a comet whose open orbit has run out removes itself.
#pragma once

#include "platform/content.h"
#include "platform/scene.h"

namespace vel {

class DestroyOnDeactivate : public Component {
  VEL_COMPONENT(DestroyOnDeactivate)
 public:
  // Destroys the node (once; later calls do nothing).
  void OnDeactivate();
};

}  // namespace vel
