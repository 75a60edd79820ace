// Slow change of a sibling orbit: its periapsis distance shrinks or grows by `orbitDecay` per
// second (the period follows Kepler's third law on the periapsis) and its argument of periapsis
// turns back by `apsidalPrecession` degrees per second, both at the orbit's time scale and only
// while it simulates. An orbit that decays to a periapsis of 0 gets its remembered periapsis,
// argument and period back and stops (OnOrbitEnd).
#pragma once

#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/ISimulation.h"
#include "platform/content.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbitDecay : public Component, public ISimulation {
  VEL_COMPONENT(CelestialOrbitDecay)
 public:
  Ref<CelestialOrbit> orbit;         // the orbit on the same node, found at onCreate
  double orbitDecay = 0;             // change of the periapsis distance per second; 0 is off
  float apsidalPrecession = 0;       // degrees per second the argument turns back; 0 is off
  double semiMajorAxisOriginal = 0;  // the orbit's periapsis distance at onCreate
  float argumentOriginal = 0;
  double periodOriginal = 0;

  void StartSimulation() override;
  void StopSimulation() override;
  // Restores the remembered periapsis, argument and period through the orbit's setters.
  void ResetSimulation() override;
  void UpdateSimulation() override;

  void onCreate() override;
  void onFrame() override;
};

}  // namespace vel
