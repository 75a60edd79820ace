// Launches a comet every `rate` seconds of game time (the first at start) on a random open
// orbit about its node: a copy of the `model` template, scaled by a draw of `sizeRange`, whose
// CelestialOrbit runs its mean anomaly from -360 to 360 degrees in a drawn period and then
// stops; the comet destroys itself then. A rate of 0 or less would launch a comet every frame,
// so it is refused with a log line and no comet is launched.
#pragma once

#include <memory>
#include <string>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbit;

class CelestialCometGenerator : public Component {
  VEL_COMPONENT(CelestialCometGenerator)
 public:
  std::string model = "Prefabs/Orbits/Comet";  // the comet's template
  float rate = 10;                             // seconds between comets
  // Eccentricities are drawn from (1, max]: an open orbit, never the parabola of exactly 1.
  Vector2 eccentricityRange{1, 5};
  Vector2 semiMajorAxisRange{1, 5};  // drawn as the periapsis distance
  Vector2 periodRange{5, 15};        // seconds from -360 to 360 degrees of mean anomaly
  Vector2 sizeRange{0.1f, 0.5f};

  int launched = 0;  // comets made so far

  // Makes one comet now (under this node) and returns its orbit; null without a model.
  CelestialOrbit* Launch();
  // An eccentricity from the range's (1, max] part when the range reaches above 1; the range as
  // drawn otherwise (a closed comet that never ends).
  static float DrawEccentricity(Vector2 range);

  void onStart() override;

 private:
  Routine Run();
  std::shared_ptr<NodeTemplate> template_;
  bool missingLogged_ = false;
};

}  // namespace vel
