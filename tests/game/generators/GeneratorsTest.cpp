// The system, comet and ring generators: what a generated system holds, a comet's whole life on
// the virtual clock, the refused rates and eccentricities, and the ring mesh's exact layout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "game/generators/CelestialCometGenerator.h"
#include "game/generators/CelestialGenerator.h"
#include "game/generators/CelestialRings.h"
#include "game/orbits/CelestialOrbit.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace vel {
namespace {

// Registers an in-memory comet template so that the comet tests need no asset. The engine is a
// member, so it exists before the constructor body registers the template and is still alive when
// the destructor removes it.
class GeneratorsTest : public ::testing::Test {
 protected:
  GeneratorsTest() {
    comet = Resources::RegisterGenerator(
        "Prefabs/Test/Comet", AssetKind::Template, [](const std::string& path) {
          // Each call builds a new root. It carries a CelestialOrbit, through which the tests read
          // the launched comet's motion.
          auto root = std::make_unique<Node>("Comet");
          root->AddComponent<CelestialOrbit>();
          return std::make_shared<NodeTemplate>(path, std::move(root));
        });
  }
  ~GeneratorsTest() override { Resources::RemoveGenerator(comet); }
  Engine engine{{}, nullptr, nullptr};
  // The id of the registration, needed to take the generator out again so that it does not outlast
  // the test.
  int comet = 0;
};

TEST_F(GeneratorsTest, SystemHoldsItsCountsWithCircularMoonsAndThirdLawPeriods) {
  LogCapture log;
  // The counts and orbits are drawn at random, so several fixed seeds widen the check while any
  // failure stays repeatable.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Random::InitState(seed);
    Node* root = Node::Create("System " + std::to_string(seed));
    auto* gen = root->AddComponent<CelestialGenerator>();
    engine.RunFrames(1);
    EXPECT_GE(gen->planetCount, 50);
    EXPECT_LE(gen->planetCount, 99);
    EXPECT_GE(gen->cometCount, 5);
    EXPECT_LE(gen->cometCount, 9);
    int planets = 0, comets = 0, moons = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
      Node* body = root->Child(i);
      auto* orbit = body->GetComponent<CelestialOrbit>();
      ASSERT_NE(orbit, nullptr) << body->name;
      double a = orbit->semiMajorAxis();
      // Kepler's third law with 10 as the gravitational parameter: a semi-major axis of 10 gives
      // 2π · sqrt(1000 / 10), about 62.8. The tolerance grows with the axis, as the period does.
      EXPECT_NEAR(orbit->period(), 2 * std::numbers::pi * std::sqrt(a * a * a / 10), 1e-6 * a);
      if (body->name.starts_with("comet ")) {
        ++comets;
        EXPECT_GE(orbit->eccentricity(), 0.8 - 1e-6);
        EXPECT_LE(orbit->periapsis(), 20 + 1e-6);
        continue;
      }
      ++planets;
      EXPECT_GE(orbit->periapsis(), 1 - 1e-6);
      EXPECT_LE(orbit->periapsis(), 100 + 1e-6);
      int here = 0;
      // Children without an orbit are passed over. The names must count up from "moon 0" in child
      // order, hence here - 1 after the increment.
      for (int j = 0; j < body->ChildCount(); ++j)
        if (auto* moon = body->Child(j)->GetComponent<CelestialOrbit>()) {
          ++here;
          EXPECT_EQ(moon->eccentricity(), 0) << body->Child(j)->name << " of " << body->name;
          EXPECT_EQ(body->Child(j)->name, "moon " + std::to_string(here - 1));
        }
      EXPECT_GE(here, 1);
      EXPECT_LE(here, 9);
      moons += here;
    }
    EXPECT_EQ(planets, gen->planetCount);
    EXPECT_EQ(comets, gen->cometCount);
    EXPECT_EQ(moons, gen->moonCount);
    EXPECT_TRUE(log.Contains("Generated " + std::to_string(planets) + " planets, " +
                             std::to_string(moons) + " moons, and " + std::to_string(comets) +
                             " comets in "));
  }
}

TEST_F(GeneratorsTest, CountsRoundTheRangeEndsHalfToEvenAndNeverReachTheUpperEnd) {
  // Half to even turns 0.5 to 2.5 into 0 to 2 and 1.5 to 3.5 into 2 to 4, and leaving out the
  // upper end gives 0..1 and 2..3. Equal ends, 4 and 4, still give 4 and not an empty range.
  struct Case {
    Vector2 range;
    int lo, hi;
  } cases[] = {{{50, 100}, 50, 99}, {{0.5f, 2.5f}, 0, 1}, {{1.5f, 3.5f}, 2, 3}, {{4, 4}, 4, 4}};
  Random::InitState(9);
  for (const Case& c : cases) {
    // Both start outside the possible results, so the first draw replaces them.
    int seenLo = 1 << 30, seenHi = -1;
    // Enough draws to meet both ends: with 50 equally likely values, the chance of missing a given
    // one 2000 times is 0.98^2000, below 1e-17.
    for (int i = 0; i < 2000; ++i) {
      int n = CelestialGenerator::DrawCount(c.range);
      seenLo = std::min(seenLo, n);
      seenHi = std::max(seenHi, n);
    }
    EXPECT_EQ(seenLo, c.lo) << c.range.x << ".." << c.range.y;
    EXPECT_EQ(seenHi, c.hi) << c.range.x << ".." << c.range.y;
  }
}

TEST_F(GeneratorsTest, CometRunsItsOpenOrbitOnceAndIsDestroyedAtItsEnd) {
  Node* root = Node::Create("Comets");
  auto* gen = root->AddComponent<CelestialCometGenerator>();
  gen->model = "Prefabs/Test/Comet";
  gen->rate = 100;  // one comet in this test's time
  // Ranges with equal ends leave nothing to chance, so the orbit can be compared with exact
  // values. An eccentricity of 2 makes it an open hyperbola.
  gen->eccentricityRange = {2, 2};
  gen->semiMajorAxisRange = {3, 3};
  gen->periodRange = {10, 10};
  engine.RunFrames(1);
  ASSERT_EQ(root->ChildCount(), 1);
  Ref<Node> comet = root->Child(0);
  auto* orbit = comet->GetComponent<CelestialOrbit>();
  EXPECT_EQ(orbit->eccentricity(), 2);
  EXPECT_EQ(orbit->periapsis(), 3);
  // The anomaly runs from -2π to 2π, 4π in all, within the period of 10 s, which is about 1.257
  // radians a second.
  EXPECT_DOUBLE_EQ(orbit->rate(), 4 * std::numbers::pi / 10);
  engine.RunFrames(1);
  EXPECT_GT(orbit->anomaly(), -2 * std::numbers::pi) << "starts at -360 degrees";
  // At most three frames of 0.02 s may have moved it, about 0.075 radians, so a comet that started
  // further along would fail.
  EXPECT_LT(orbit->anomaly(), -2 * std::numbers::pi + 3 * orbit->rate() * 0.02);

  engine.RunFrames(495);  // 9.9 s of motion
  // This must stop the test on failure, because the plain orbit pointer read next dies with the
  // comet.
  ASSERT_TRUE(comet) << "still on its way before 10 s";
  EXPECT_LT(orbit->anomaly(), 2 * std::numbers::pi);
  // 495 + 5 = 500 frames of 0.02 s make the full 10 s.
  engine.RunFrames(5);
  EXPECT_FALSE(comet) << "destroyed once its orbit passes 360 degrees";
  EXPECT_EQ(gen->launched, 1);
}

TEST_F(GeneratorsTest, CometRateOfZeroOrLessLaunchesNothing) {
  for (float rate : {0.0f, -1.0f}) {
    LogCapture log;
    Node* root = Node::Create("Comets");
    auto* gen = root->AddComponent<CelestialCometGenerator>();
    gen->model = "Prefabs/Test/Comet";
    gen->rate = rate;
    engine.RunFrames(20);
    EXPECT_EQ(root->ChildCount(), 0) << rate;
    EXPECT_TRUE(log.Contains("must be above 0")) << rate;
  }
}

TEST_F(GeneratorsTest, CometEccentricityIsNeverTheParabola) {
  Random::InitState(3);
  for (int i = 0; i < 5000; ++i) {
    // Floats near 1 are so coarse that this range holds only three: 1, its next neighbour and the
    // upper end. A draw that did not exclude 1 would soon return it.
    float e = CelestialCometGenerator::DrawEccentricity({1, 1.0000002f});
    ASSERT_GT(e, 1.0f);
    ASSERT_LE(e, 1.0000002f);
  }
  EXPECT_GT(CelestialCometGenerator::DrawEccentricity({1, 5}), 1.0f);
  EXPECT_LT(CelestialCometGenerator::DrawEccentricity({0.2f, 0.3f}), 1.0f) << "a closed comet";
}

TEST_F(GeneratorsTest, RingMeshLaysOutFourVerticesAndTwoTrianglesASegment) {
  RingMeshResult ring = CelestialRings::GenerateRingMesh(1, 1.5f, 10);
  ASSERT_TRUE(ring.mesh);
  const Mesh& m = *ring.mesh;
  EXPECT_EQ(m.name, "Ring Mesh");
  // 10 segments of 4 vertices make 40, and 10 · 2 triangles · 3 indices make 60.
  EXPECT_EQ(m.vertices.size(), 40u);
  EXPECT_EQ(m.uv.size(), 40u);
  EXPECT_EQ(m.triangles.size(), 60u);
  // Vertex 1 is on the outer edge at the end of the first 36 degree segment: 1.5 · cos 36° =
  // 1.2135 and 1.5 · sin 36° = 0.8817.
  EXPECT_NEAR(m.vertices[1].x, 1.2135255f, 1e-6f);
  EXPECT_EQ(m.vertices[1].y, 0.0f);
  EXPECT_NEAR(m.vertices[1].z, 0.8816779f, 1e-6f);
  EXPECT_NEAR(m.vertices[2].x, 1.0f, 1e-6f) << "inner at angle 0";
  std::vector<std::uint32_t> first(m.triangles.begin(), m.triangles.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::uint32_t>{2, 1, 0, 1, 2, 3}));
  // The second segment repeats the first one's pattern moved on by 4, so its first index is 2 + 4
  // = 6.
  EXPECT_EQ(m.triangles[6], 6u) << "segments share no vertices";
  EXPECT_EQ(m.uv[1].x, 1.0f);
  EXPECT_EQ(m.uv[1].y, 1.0f);
  // 39 = 9 · 4 + 3 is the inner end of the last segment, back at 360 degrees.
  EXPECT_NEAR(m.vertices[39].x, 1.0f, 1e-5f) << "the last segment closes the ring";

  for (int bad : {0, -3}) {
    RingMeshResult none = CelestialRings::GenerateRingMesh(1, 1.5f, bad);
    EXPECT_FALSE(none.mesh);
    EXPECT_EQ(none.error, "Number of segments cannot be less than or equal to 0");
  }
  LogCapture log;
  // Unlimited, 4 · 2^30 vertices would be 2^32, one more than a 32-bit unsigned number can hold.
  // The count is cut to kMaxSegments and the cut is logged.
  RingMeshResult huge = CelestialRings::GenerateRingMesh(1, 2, 1 << 30);
  ASSERT_TRUE(huge.mesh);
  EXPECT_EQ(huge.mesh->vertices.size(), 4u * CelestialRings::kMaxSegments);
  EXPECT_TRUE(log.Contains("segments asked for"));
}

TEST_F(GeneratorsTest, RingsBuildTheirMeshOnCreationWithRadiiClampedAtZero) {
  Node* n = Node::Create("Rings");
  // The node is inactive while the fields are set, so the mesh is built from these values when it
  // is activated and not from the defaults.
  n->SetActive(false);
  auto* rings = n->AddComponent<CelestialRings>();
  rings->innerRadius = -2;
  rings->outerRadius = 3;
  rings->segments = 4;
  n->SetActive(true);
  // The test adds no renderer itself, so this one came with the rings.
  auto* renderer = n->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->mesh);
  EXPECT_EQ(renderer->mesh->vertices.size(), 16u);
  // The clamp is written back to the field and not only applied to the mesh.
  EXPECT_EQ(rings->innerRadius, 0);
  EXPECT_EQ(renderer->mesh->vertices[2].x, 0.0f);

  LogCapture log;
  rings->segments = 0;
  EXPECT_FALSE(rings->Generate());
  EXPECT_TRUE(log.Contains("Number of segments cannot be less than or equal to 0"));
  EXPECT_EQ(renderer->mesh->vertices.size(), 16u) << "a failed build keeps the last ring";
}

}  // namespace
}  // namespace vel
