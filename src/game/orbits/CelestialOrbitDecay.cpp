// Orbit decay and apsidal precession of a sibling orbit.
#include "game/orbits/CelestialOrbitDecay.h"

#include <cmath>

#include "game/orbits/Kepler.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

void CelestialOrbitDecay::onCreate() {
  orbit = GetComponent<CelestialOrbit>();
  if (!orbit) {
    Log("CelestialOrbitDecay '" + GetNode()->Path() +
        "': no CelestialOrbit on this node, so nothing decays. Add the orbit to the same node.");
    return;
  }
  // These stay 0 when there is no orbit, and the other methods test the reference before using
  // them. Changes made to the orbit after this point are not remembered.
  semiMajorAxisOriginal = orbit->periapsis();
  argumentOriginal = orbit->argument();
  periodOriginal = orbit->period();
}

void CelestialOrbitDecay::StartSimulation() {
  if (orbit) orbit->SetSimulate(true);
}

void CelestialOrbitDecay::StopSimulation() {
  if (orbit) orbit->SetSimulate(false);
}

// Restores the shape and speed only; the anomaly and the simulate flag are left to the caller.
void CelestialOrbitDecay::ResetSimulation() {
  if (!orbit) return;
  orbit->SetPeriapsis(semiMajorAxisOriginal);
  orbit->SetArgument(argumentOriginal);
  orbit->SetPeriod(periodOriginal);
}

void CelestialOrbitDecay::UpdateSimulation() {
  CelestialOrbit* o = orbit.Get();
  if (!o) return;
  double dt = TicksToSeconds(Time::Now().deltaTime);
  if (orbitDecay != 0) {
    double q = o->periapsis() + orbitDecay * dt * o->timeScale;
    // Tested before the setter, which would log a negative distance and use 0. A periapsis of 0.05
    // with a decay of -0.1 reaches -0.05 after one second and ends here.
    if (q <= 0) {
      // Restored and stopped; no precession on top, so the restored orbit stands as it was.
      ResetSimulation();
      o->SetSimulate(false);
      return;
    }
    o->SetPeriapsis(q);
    // Worked out from the remembered values, not the last frame's, so rounding does not build up.
    // From periapsis 4 and period 10, a periapsis of 1 gives sqrt(100 / 64) = 1.25 seconds.
    o->SetPeriod(
        std::sqrt(q * q * q * periodOriginal * periodOriginal /
                  (semiMajorAxisOriginal * semiMajorAxisOriginal * semiMajorAxisOriginal)));
  }
  if (apsidalPrecession != 0) {
    o->SetArgument(
        Kepler::WrapAngle(static_cast<float>(o->argument() - apsidalPrecession * dt * o->timeScale),
                          -180.0f, 180.0f));
  }
}

void CelestialOrbitDecay::onFrame() {
  // The orbit's flag is the only switch; this component keeps none of its own.
  if (orbit && orbit->simulate()) UpdateSimulation();
}

VEL_REGISTER_COMPONENT(CelestialOrbitDecay, [](auto& f) {
  f.Add("orbitDecay", &CelestialOrbitDecay::orbitDecay);
  f.Add("apsidalPrecession", &CelestialOrbitDecay::apsidalPrecession);
});

}  // namespace vel
