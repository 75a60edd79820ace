// Builds a random planetary system of orbiting cubes and logs what it made and how long it took.
#include "game/generators/CelestialGenerator.h"

#include <chrono>
#include <cmath>

#include "game/orbits/CelestialOrbit.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vel {

// Builds the system top down in one call: planets under this node, moons under their planet, then
// comets under this node again. Generate draws the counts through DrawCount and passes each kind's
// ranges to GenerateBody, which sets up the orbit first and the visible cube second. When the
// rounded ends are equal or reversed, the count is the lower end itself, so (3, 3) gives 3. All
// cubes share one material and differ by the colour on their renderer.
int CelestialGenerator::DrawCount(Vector2 range) {
  int lo = static_cast<int>(std::lrint(range.x));
  int hi = static_cast<int>(std::lrint(range.y));
  return hi > lo ? Random::Range(lo, hi) : lo;
}

void CelestialGenerator::onStart() { Generate(); }

// Nothing made earlier is removed, so a second call adds another system beside the first, while
// the counts describe only the newest one.
void CelestialGenerator::Generate() {
  // A steady clock keeps the measured time right even if the system time is changed meanwhile.
  auto started = std::chrono::steady_clock::now();
  if (!material_) material_ = std::make_shared<Material>("Lit");
  Node* root = GetNode();
  planetCount = DrawCount(numberOfPlanets);
  moonCount = 0;
  for (int i = 0; i < planetCount; ++i) {
    Node* planet = GenerateBody(root, "planet " + std::to_string(i), planetColor,
                                planetEccentricityRange, planetDistanceRange, planetSizeRange);
    int moons = DrawCount(numberOfMoons);
    // Moons hang under the planet's node, so they travel with it. The range (0, 0) leaves no
    // spread in eccentricity and makes their orbits circles.
    for (int j = 0; j < moons; ++j)
      GenerateBody(planet, "moon " + std::to_string(j), moonColor, Vector2{0, 0}, moonDistanceRange,
                   moonSizeRange);
    moonCount += moons;
  }
  cometCount = DrawCount(numberOfComets);
  for (int i = 0; i < cometCount; ++i)
    GenerateBody(root, "comet " + std::to_string(i), cometColor, cometEccentricityRange,
                 cometDistanceRange, cometSizeRange);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  started)
                .count();
  Log("Generated " + std::to_string(planetCount) + " planets, " + std::to_string(moonCount) +
      " moons, and " + std::to_string(cometCount) + " comets in " + std::to_string(ms) + "ms");
}

Node* CelestialGenerator::GenerateBody(Node* parent, const std::string& name, Color color,
                                       Vector2 eccentricityRange, Vector2 distanceRange,
                                       Vector2 sizeRange) {
  Node* body = Node::Create(name, parent);
  // Switched off before the orbit component is added, so the orbit does not activate with default
  // elements.
  body->SetActive(false);
  auto* orbit = body->AddComponent<CelestialOrbit>();
  orbit->SetPeriapsis(Random::Range(distanceRange.x, distanceRange.y));
  orbit->SetEccentricity(Random::Range(eccentricityRange.x, eccentricityRange.y));
  orbit->SetInclination(Random::Range(inclinationRange.x, inclinationRange.y));
  orbit->SetLongitude(Random::Range(longitudeRange.x, longitudeRange.y));
  orbit->SetArgument(Random::Range(argumentRange.x, argumentRange.y));
  // A random mean anomaly spreads the bodies around their orbits instead of starting them all at
  // periapsis.
  orbit->meanAnomaly = Random::Range(-180.0f, 180.0f);
  // Must come after periapsis and eccentricity are set and before the semi-major axis is read,
  // because that axis follows from both: periapsis 10 with eccentricity 0.8 gives 10 / (1 - 0.8) =
  // 50.
  orbit->ComputeStaticProperties();
  double a = orbit->semiMajorAxis();
  // Zero or a negative parameter falls back to 1, which keeps the division and the square root
  // below valid.
  double mu = gravitationParameter > 0 ? gravitationParameter : 1;
  // A closed orbit's period from the third law; an open one keeps its default.
  if (std::isfinite(a) && a > 0)
    orbit->SetPeriod(2 * 3.14159265358979323846 * std::sqrt(a * a * a / mu));

  // The size goes on a child cube rather than on the body, since scaling the body would also scale
  // the moons and their distances.
  Node* cube = Node::Create("Cube", body);
  // The layer passes down from the parent to the cube and then to the body, so moons get the
  // root's layer through their planet.
  cube->layer = parent ? parent->layer : 0;
  float edge = Random::Range(sizeRange.x, sizeRange.y);
  cube->SetLocalScale({edge, edge, edge});
  auto* renderer = cube->AddComponent<MeshRenderer>();
  renderer->meshName = "Cube";
  renderer->sharedMaterial = material_;
  renderer->color = color;
  body->layer = cube->layer;
  body->SetActive(true);
  return body;
}

// The three result counts are left out of the registered fields, as Generate overwrites them.
VEL_REGISTER_COMPONENT(CelestialGenerator, [](auto& f) {
  using G = CelestialGenerator;
  f.Add("gravitationParameter", &G::gravitationParameter);
  f.Add("inclinationRange", &G::inclinationRange);
  f.Add("longitudeRange", &G::longitudeRange);
  f.Add("argumentRange", &G::argumentRange);
  f.Add("planetColor", &G::planetColor);
  f.Add("numberOfPlanets", &G::numberOfPlanets);
  f.Add("planetEccentricityRange", &G::planetEccentricityRange);
  f.Add("planetSizeRange", &G::planetSizeRange);
  f.Add("planetDistanceRange", &G::planetDistanceRange);
  f.Add("moonColor", &G::moonColor);
  f.Add("numberOfMoons", &G::numberOfMoons);
  f.Add("moonSizeRange", &G::moonSizeRange);
  f.Add("moonDistanceRange", &G::moonDistanceRange);
  f.Add("cometColor", &G::cometColor);
  f.Add("numberOfComets", &G::numberOfComets);
  f.Add("cometEccentricityRange", &G::cometEccentricityRange);
  f.Add("cometSizeRange", &G::cometSizeRange);
  f.Add("cometDistanceRange", &G::cometDistanceRange);
});

}  // namespace vel
