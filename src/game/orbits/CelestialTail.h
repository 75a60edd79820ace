// Turns a comet's tail with its orbit: the tail's local rotation follows the true anomaly, so a
// tail on a child of the orbiting body keeps pointing away from the focus. While active it
// listens to OnOrbitUpdate of the nearest orbit on its node or above (templates cannot list event
// handlers); code may also call SetAnomaly itself.
#pragma once

#include "game/orbits/CelestialOrbit.h"
#include "platform/content.h"
#include "platform/scene.h"

namespace vel {

class CelestialTail : public Component {
  VEL_COMPONENT(CelestialTail)
 public:
  CelestialTail() = default;
  // A copy listens to its own orbit once active, not to the original's.
  CelestialTail(const CelestialTail& other) : Component(other) {}

  // Local rotation Euler(0, -anomaly in degrees, 0); anomaly in radians.
  void SetAnomaly(double anomaly);

  void onActivate() override;
  void onDeactivate() override;

 private:
  Ref<CelestialOrbit> listening_;
  int listenerId_ = 0;
};

}  // namespace vel
