// A satellite parent's spin about its own up axis, in degrees per second of game time. It starts
// disabled; the roster enables it when it places a satellite. `speedMulti` is the telescope's
// speed step, which the main camera sets while the telescope view runs faster.
#pragma once

#include "platform/scene.h"

namespace vel {

class SatelliteRotate : public Component {
  VEL_COMPONENT(SatelliteRotate)
 public:
  float speed = 20.0f;
  float speedMulti = 1.0f;

  void onFrame() override;
};

}  // namespace vel
