// A comet tail turned by its orbit's true anomaly.
#include "game/orbits/CelestialTail.h"

namespace vel {

void CelestialTail::SetAnomaly(double anomaly) {
  // The factor turns radians into degrees, so an anomaly of pi/2 gives about -90 about y.
  GetNode()->SetLocalRotation(Quaternion::Euler(0, -static_cast<float>(anomaly) * 57.29578f, 0));
}

void CelestialTail::onActivate() {
  CelestialOrbit* orbit = GetNode()->GetComponentInParent<CelestialOrbit>();
  if (!orbit) return;
  listening_ = orbit;
  listenerId_ = orbit->OnOrbitUpdate.AddListener([this](double v) { SetAnomaly(v); });
}

void CelestialTail::onDeactivate() {
  // Uses the orbit remembered at activation, not a fresh lookup, so the id goes back to the event
  // that issued it even after reparenting.
  if (CelestialOrbit* orbit = listening_.Get()) orbit->OnOrbitUpdate.RemoveListener(listenerId_);
  listening_ = nullptr;
  listenerId_ = 0;
}

VEL_REGISTER_COMPONENT(CelestialTail, [](auto&) {});

}  // namespace vel
