// Tap feedback in the 3D scene (`VfxHelper`): a pop at the touched point and a "+amount" text
// that floats up for a second. The effect player of the scene implements it; until it does, taps
// pay without a visible pop.
#pragma once

#include "platform/math.h"
#include "platform/services.h"

namespace vel {

class Node;

class ITapEffects {
  VEL_FACE(ITapEffects, "VfxHelper")
 public:
  virtual ~ITapEffects() = default;
  // The pop at `position` and the floating amount `num` under the main camera.
  virtual void PlayTouchPop(Vector3 /*position*/, int /*num*/) {}
  // Only the floating amount, under `parent`.
  virtual void PlayMoneyTextUp(Vector3 /*startPos*/, int /*cutNum*/, Node* /*parent*/) {}
};

}  // namespace vel
