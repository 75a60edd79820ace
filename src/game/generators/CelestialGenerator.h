// Fills its node with a random planetary system at start: planets on Kepler orbits, each with
// moons on circular orbits around it, and comets on long ellipses. Every body is a node with a
// CelestialOrbit and a coloured cube child; the bodies then move under their own orbits (closed
// orbits are solved together by OrbitSystem). Counts are integer draws between the nearest
// integers of each range's ends (upper end excluded), so (50, 100) gives 50 to 99 planets.
#pragma once

#include <memory>
#include <string>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbit;

class CelestialGenerator : public Component {
  VEL_COMPONENT(CelestialGenerator)
 public:
  double gravitationParameter = 10;  // mu of the period 2 pi sqrt(a^3 / mu)
  Vector2 inclinationRange{-10, 10};
  Vector2 longitudeRange{-180, 180};
  Vector2 argumentRange{-180, 180};

  Color planetColor{0.55f, 0.75f, 1.0f, 1.0f};
  Vector2 numberOfPlanets{50, 100};
  Vector2 planetEccentricityRange{0.1f, 0.4f};
  Vector2 planetSizeRange{0.05f, 0.2f};
  Vector2 planetDistanceRange{1, 100};

  Color moonColor{0.8f, 0.8f, 0.85f, 1.0f};
  Vector2 numberOfMoons{1, 10};
  Vector2 moonSizeRange{0.01f, 0.04f};
  Vector2 moonDistanceRange{0.5f, 2};

  Color cometColor{0.6f, 0.95f, 1.0f, 1.0f};
  Vector2 numberOfComets{5, 10};
  Vector2 cometEccentricityRange{0.8f, 0.9f};
  Vector2 cometSizeRange{0.01f, 0.04f};
  Vector2 cometDistanceRange{10, 20};

  // What the last generation made.
  int planetCount = 0, moonCount = 0, cometCount = 0;

  // Builds the whole system under this node (once, at start).
  void Generate();
  // One body: a node `name` under `parent` with an orbit drawn from the ranges and a cube of
  // `color` scaled by a draw of `sizeRange`. The node is activated once its orbit is set, so the
  // orbit places it with its final orientation.
  Node* GenerateBody(Node* parent, const std::string& name, Color color, Vector2 eccentricityRange,
                     Vector2 distanceRange, Vector2 sizeRange);

  // An integer draw between the integers nearest to the ends (halves to even), the upper one
  // excluded.
  static int DrawCount(Vector2 range);

  void onStart() override;

 private:
  std::shared_ptr<Material> material_;  // one for every cube, so they draw in one batch
};

}  // namespace vel
