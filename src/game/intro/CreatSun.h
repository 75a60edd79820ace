// The dust cloud of the big bang ("Prefabs/SunCloud"): each frame it follows the controller's
// atom counter, easing its scale toward 1 - count/100 by a fifth of the gap (never below 0.3),
// thinning its asteroid belt with it; the sun shows from a count of 50, and at 100 the cloud
// bursts and stops.
#pragma once

#include "platform/scene.h"

namespace vel {

class AsteroidBelt;
class CamBigbangMove;

class CreatSun : public Component {
  VEL_COMPONENT(CreatSun)
 public:
  int nowTouchCount = 0;
  Ref<Node> startCloud;  // its children are the cloud's parts
  Ref<Node> sun_;
  Ref<AsteroidBelt> asteroidBelt;
  bool isOpen = false;
  float outScale = 0;
  Ref<CamBigbangMove> camBigbangMove;

  void onStart() override;
  void onFrame() override;
  // Hides the belt and the cloud.
  void StartBoom();
};

}  // namespace vel
