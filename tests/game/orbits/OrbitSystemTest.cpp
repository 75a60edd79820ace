// Orbits in a scene take the frame's batch solve and end each frame where the scalar step puts
// them, also when a listener changes a later orbit's inputs during the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/OrbitSystem.h"

namespace vel {
namespace {

struct Pair {
  CelestialOrbit* scene;      // stepped by the frame loop, through the batch
  CelestialOrbit* reference;  // on an inactive node, stepped by hand through the scalar path
};

class OrbitSystemTest : public ::testing::Test {
 protected:
  Pair Make(double e, double period, float argument, double timeScale) {
    Pair p{};
    for (int i = 0; i < 2; ++i) {
      Node* n = Node::Create(i == 0 ? "Body" : "Reference");
      n->SetActive(false);
      auto* o = n->AddComponent<CelestialOrbit>();
      o->SetPeriapsis(2.5);
      o->SetEccentricity(e);
      o->SetArgument(argument);
      o->SetInclination(12);
      o->SetPeriod(period);
      o->meanAnomaly = 40;
      o->timeScale = timeScale;
      (i == 0 ? p.scene : p.reference) = o;
    }
    p.scene->GetNode()->SetActive(true);
    p.reference->ComputeStaticProperties();
    p.reference->ResetSimulation();
    return p;
  }
  static void ExpectSame(const Pair& p, int frame) {
    const CelestialOrbit &a = *p.scene, &b = *p.reference;
    SCOPED_TRACE("e=" + std::to_string(a.eccentricity()) + " frame " + std::to_string(frame));
    EXPECT_EQ(a.anomaly(), b.anomaly());
    EXPECT_NEAR(a.eccentricAnomaly(), b.eccentricAnomaly(), 1e-12);
    EXPECT_NEAR(a.trueAnomaly(), b.trueAnomaly(), 1e-12);
    EXPECT_NEAR(a.radius(), b.radius(), 1e-12 * b.radius());
    Vector3 pa = a.GetNode()->LocalPosition(), pb = b.position();
    EXPECT_NEAR((pa - pb).Magnitude(), 0, 1e-6 * b.radius());  // single precision
    EXPECT_NEAR((a.velocity() - b.velocity()).Magnitude(), 0, 1e-5 * b.velocity().Magnitude());
  }

  Engine engine{{}, nullptr, nullptr};
};

TEST_F(OrbitSystemTest, SceneOrbitsAreBatchedAndMatchTheScalarStep) {
  std::vector<Pair> pairs;
  // 0.97: scalar lanes too. Out of the order of their iteration counts, so the system reorders
  // its registry while they run.
  const double eccentricities[] = {0.85, 0, 0.6, 0.97, 0.05, 0.3};
  for (double e : eccentricities) pairs.push_back(Make(e, 3 + 10 * e, 30 * e, 1 + 4 * e));
  engine.RunFrames(1);  // starts, then the first step
  for (Pair& p : pairs) {
    p.reference->ResetSimulation();
    p.reference->UpdateSimulation();
  }
  for (int frame = 1; frame <= 400; ++frame) {
    engine.RunFrames(1);
    for (Pair& p : pairs) p.reference->UpdateSimulation();
    EXPECT_EQ(OrbitSystem::Instance().BatchedCount(), pairs.size());
    if (frame % 40 == 0)
      for (const Pair& p : pairs) ExpectSame(p, frame);
  }
}

TEST_F(OrbitSystemTest, InputsChangedDuringTheFrameAreStepped) {
  Pair first = Make(0.2, 5, 0, 1);
  Pair later = Make(0.4, 7, 10, 1);
  int frame = 0;
  // The first orbit's update changes the later one after the batch has solved it.
  first.scene->OnOrbitUpdate.AddListener([&](double) {
    ++frame;
    if (frame == 30) later.scene->timeScale = 5;
    if (frame == 60) later.scene->SetEccentricity(0.7);
    if (frame == 90) later.scene->SetPeriod(2);
  });
  engine.RunFrames(1);  // starts, then the first step
  later.reference->ResetSimulation();
  later.reference->UpdateSimulation();
  for (int i = 1; i <= 120; ++i) {
    engine.RunFrames(1);
    if (frame == 30) later.reference->timeScale = 5;
    if (frame == 60) later.reference->SetEccentricity(0.7);
    if (frame == 90) later.reference->SetPeriod(2);
    later.reference->UpdateSimulation();
    if (frame % 30 == 0) ExpectSame(later, frame);
  }
  EXPECT_EQ(frame, 121);
}

TEST_F(OrbitSystemTest, AnOrbitMovedInTheRegistryDuringTheFrameStepsItself) {
  Pair first = Make(0.2, 5, 0, 1);
  Pair gone = Make(0.5, 6, 20, 1);
  Pair last = Make(0.7, 9, 40, 1);  // takes the place of `gone` when it leaves
  int frame = 0;
  first.scene->OnOrbitUpdate.AddListener([&](double) {
    if (++frame == 20) gone.scene->GetNode()->SetActive(false);
  });
  engine.RunFrames(1);
  last.reference->ResetSimulation();
  last.reference->UpdateSimulation();
  for (int i = 1; i <= 40; ++i) {
    engine.RunFrames(1);
    last.reference->UpdateSimulation();
    if (frame >= 19 && frame <= 21) ExpectSame(last, frame);
  }
  EXPECT_EQ(OrbitSystem::Instance().Count(), 2u);
  EXPECT_EQ(OrbitSystem::Instance().BatchedCount(), 2u);
  ExpectSame(last, frame);
}

}  // namespace
}  // namespace vel
