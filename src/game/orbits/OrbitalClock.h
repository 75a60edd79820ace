// Four orbits set from the local wall clock at start, like the hands of a clock: `seconds` from
// the milliseconds, `minutes` from the seconds, `hours` from the minutes and `days` (twice round a
// day) from the hours. Their periods are set in the scene; from then on they run on game time.
#pragma once

#include "game/orbits/CelestialOrbit.h"
#include "platform/content.h"
#include "platform/scene.h"

namespace vel {

class OrbitalClock : public Component {
  VEL_COMPONENT(OrbitalClock)
 public:
  Ref<CelestialOrbit> seconds;
  Ref<CelestialOrbit> minutes;
  Ref<CelestialOrbit> hours;
  Ref<CelestialOrbit> days;

  void onStart() override;
};

}  // namespace vel
