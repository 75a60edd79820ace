// The vector solve, on the path the processor takes and on the two-lane baseline, against the
// scalar solver on a sweep of eccentricities and mean anomalies: same eccentric anomaly to 1e-12,
// same iteration count, its own sine and cosine, and the true anomaly on the scalar's branch; odd
// entries (open orbits, huge or non-finite M, the orbits the plain Newton cannot take) get the
// scalar answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/orbits/Kepler.h"
#include "game/orbits/KeplerBatch.h"

namespace vel {
namespace {

constexpr double kTau = 6.283185307179586;

// Each test runs on the widest path the processor has and on the two-lane one.
class KeplerBatchTest : public ::testing::TestWithParam<KeplerLanes> {};

INSTANTIATE_TEST_SUITE_P(Paths, KeplerBatchTest,
                         ::testing::Values(KeplerLanes::Widest, KeplerLanes::Two),
                         [](const auto& info) {
                           return info.param == KeplerLanes::Two ? "Two" : "Widest";
                         });

TEST_P(KeplerBatchTest, AgreesWithTheScalarSolverOverASweepOfElements) {
  KeplerBatchData d;
  const double eccentricities[] = {0, 1e-9, 0.01, 0.1, 0.4, 0.7, 0.9, 0.97, 0.99, 0.999};
  for (double e : eccentricities)
    for (int k = -40; k <= 440; ++k) {  // beyond [0, 2 pi] on both sides, both ends included
      d.M.push_back(kTau * k / 400.0);
      d.e.push_back(e);
    }
  // Finely near periapsis at high eccentricity, where Newton from E = M bounces on the flat part
  // of the curve and the vector path must hand over the lanes that could drift.
  for (double e : {0.9, 0.95, 0.99, 0.9999})
    for (int k = -200; k <= 200; ++k) {
      d.M.push_back(k * 1e-3);
      d.e.push_back(e);
    }
  d.M.push_back(kTau);  // an anomaly wrapped to exactly 2 pi
  d.e.push_back(0.5);
  d.Resize(d.M.size() + 3);  // and a tail of 3, not a multiple of four
  for (size_t i = d.Size() - 3; i < d.Size(); ++i) d.e[i] = 0.3, d.M[i] = 0.1 * i;
  KeplerBatch::SolveClosed(d, GetParam());

  int iterationMismatches = 0;
  for (size_t i = 0; i < d.Size(); ++i) {
    double M = d.M[i], e = d.e[i];
    KeplerResult E = Kepler::ComputeEccentricAnomaly(M, e);
    ASSERT_TRUE(E.ok());
    ASSERT_TRUE(d.ok[i]);
    EXPECT_NEAR(d.E[i], E.value, 1e-12) << "e=" << e << " M=" << M;
    iterationMismatches += d.iterations[i] != E.iterations;
    EXPECT_NEAR(d.sinE[i], std::sin(d.E[i]), 1e-15) << "e=" << e << " M=" << M;
    EXPECT_NEAR(d.cosE[i], std::cos(d.E[i]), 1e-15) << "e=" << e << " M=" << M;
    KeplerResult v = Kepler::ComputeTrueAnomaly(E.value, e);
    if (e <= 0.99) {  // beyond that the scalar's own half-angle form is less exact than 1e-12
      EXPECT_NEAR(KeplerBatch::TrueAnomaly(d.E[i], d.sinE[i], d.cosE[i], e), v.value, 1e-12)
          << "e=" << e << " M=" << M;
    }
  }
  EXPECT_EQ(iterationMismatches, 0);
}

TEST_P(KeplerBatchTest, EntriesOutsideTheVectorPathGetTheScalarResults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double M, e;
  } cases[] = {
      {1.0, 1.0},      // parabolic
      {-2.0, 1.5},     // hyperbolic
      {2e5, 0.4},      // beyond the reduction's range
      {nan, 0.4},      // fails, as the scalar does
      {1e-3, 0.9999},  // plain Newton does not converge; the bracketed one does
      {0.5, 0.4},      // an ordinary lane in the same group
      {-3.0, 0.2},
  };
  KeplerBatchData d;
  for (const Case& c : cases) {
    d.M.push_back(c.M);
    d.e.push_back(c.e);
  }
  d.Resize(d.M.size());
  KeplerBatch::SolveClosed(d, GetParam());
  for (size_t i = 0; i < d.Size(); ++i) {
    KeplerResult r = Kepler::ComputeEccentricAnomaly(d.M[i], d.e[i]);
    EXPECT_EQ(d.ok[i] != 0, r.ok()) << "M=" << d.M[i] << " e=" << d.e[i];
    EXPECT_EQ(d.iterations[i], r.iterations) << "M=" << d.M[i] << " e=" << d.e[i];
    if (r.ok()) {
      EXPECT_NEAR(d.E[i], r.value, 1e-12) << "M=" << d.M[i] << " e=" << d.e[i];
      EXPECT_NEAR(d.sinE[i], std::sin(r.value), 1e-15);
    }
  }
}

TEST_P(KeplerBatchTest, SineAndCosineMatchTheLibraryAcrossTheRange) {
  double worst = 0;
  for (int k = 0; k < 40000; k += 4) {
    double x[4], s[4], c[4];
    for (int j = 0; j < 4; ++j) x[j] = -1e5 + (k + j) * 5.0000123;  // every quadrant, far turns
    KeplerBatch::SinCos4(x, s, c, GetParam());
    for (int j = 0; j < 4; ++j) {
      worst = std::fmax(worst, std::fabs(s[j] - std::sin(x[j])));
      worst = std::fmax(worst, std::fabs(c[j] - std::cos(x[j])));
    }
  }
  EXPECT_LT(worst, 1e-15);
}

}  // namespace
}  // namespace vel
