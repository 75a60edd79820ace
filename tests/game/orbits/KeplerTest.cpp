// Kepler solver and orbit formulas: the exact start values and iteration counts, the orbit-kind
// selection, the rotation convention against explicit matrices, failures and their text, and the
// two mended solver faults (hyperbolic start side, elliptical non-convergence near periapsis).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "game/orbits/Kepler.h"
#include "platform/log.h"
#include "support/ExpectNear.h"

namespace vel {
namespace {

using test::ExpectNear;

constexpr double kInf = std::numeric_limits<double>::infinity();

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The plain iterations with no mending: Newton from E = M (elliptical) and from the unsigned
// logarithmic start (hyperbolic). Where these converge, the solver must give the same bits.
KeplerResult PlainElliptical(double M, double e) {
  double E = M;
  for (int i = 1; i <= 200; ++i) {
    if (i > 1) E = E - (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    if (std::fabs(E - e * std::sin(E) - M) < 1e-4) return {E, i};
  }
  return {E, 200, KeplerStatus::NotConverged};
}
KeplerResult PlainHyperbolic(double M, double e) {
  double H = std::log(2 * std::fabs(M) / e + 1.8);
  for (int i = 1; i <= 200; ++i) {
    H = H - (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1);
    if (std::fabs(e * std::sinh(H) - H - M) < 1e-4) return {H, i};
  }
  return {H, 200, KeplerStatus::NotConverged};
}

// The rotation matrices of the game's frame, written out: R_y carries +z toward +x.
struct Mat3 {
  double m[3][3];
  Vector3 operator*(Vector3 v) const {
    return {static_cast<float>(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z),
            static_cast<float>(m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z),
            static_cast<float>(m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z)};
  }
};
Mat3 Rx(double deg) {
  double t = deg * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
  return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 Ry(double deg) {
  double t = deg * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
  return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

TEST(KeplerTest, SolversReturnTheirStartValueWhenItAlreadyMeetsTheTolerance) {
  for (double e : {0.0, 0.1, 0.5, 0.9, 0.99, 0.9999999}) {
    KeplerResult r = Kepler::NewtonElliptical(0, e);
    EXPECT_EQ(r.value, 0) << e;
    EXPECT_EQ(r.iterations, 1) << e;
  }
  KeplerResult p = Kepler::NewtonParabolic(0, 1);
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(p.iterations, 1);
}

TEST(KeplerTest, EllipticalStopsAtTheFirstIterateBelowTheTolerance) {
  KeplerResult r = Kepler::NewtonElliptical(1, 0.4);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.iterations, 4) << "three Newton steps after testing E = M";
  EXPECT_NEAR(r.value, 1.393747, 5e-7);
  // Three steps by hand: the value is not refined past the first one that passes.
  double E = 1;
  for (int i = 0; i < 3; ++i) E -= (E - 0.4 * std::sin(E) - 1) / (1 - 0.4 * std::cos(E));
  EXPECT_TRUE(SameBits(r.value, E));
}

TEST(KeplerTest, ShapeAndRateFormulas) {
  EXPECT_EQ(Kepler::ComputeSemiMajorAxis(3, 1), kInf);
  EXPECT_EQ(Kepler::ComputeSemiMajorAxis(1, 2), -1);
  EXPECT_EQ(Kepler::ComputeSemiMajorAxis(2, 0), 2);
  EXPECT_DOUBLE_EQ(Kepler::ComputeSemiMajorAxis(1, 0.4), 1 / 0.6);
  EXPECT_DOUBLE_EQ(Kepler::ComputeSemiLatusRectum(1, 0.4), 1.4);
  EXPECT_EQ(Kepler::ComputeSemiLatusRectum(1.5, 1), 3);
  EXPECT_EQ(Kepler::ComputeSemiLatusRectum(2, 0), 2);
  EXPECT_DOUBLE_EQ(Kepler::ComputeSemiLatusRectum(1, 3), 4);
  EXPECT_DOUBLE_EQ(Kepler::ComputeRadius(1.4, 0.4, 0), 1);
  EXPECT_EQ(Kepler::ComputeTrueAnomaly(0.77, 0).value, 0.77);
  EXPECT_DOUBLE_EQ(Kepler::ComputeTrueAnomaly(1, 1).value, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Kepler::ComputeRate(10, -std::numbers::pi, std::numbers::pi),
                   2 * std::numbers::pi / 10);
  EXPECT_DOUBLE_EQ(Kepler::ComputeRate(-10, std::numbers::pi, -std::numbers::pi),
                   2 * std::numbers::pi / 10)
      << "never negative";

  LogCapture log;
  EXPECT_EQ(Kepler::ComputeRate(0, -std::numbers::pi, std::numbers::pi), 0);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Period cannot be 0"});
}

TEST(KeplerTest, WrapAngleInBothPrecisions) {
  struct Case {
    double angle, lower, upper, expected;
  } cases[] = {
      {190, -180, 180, -170}, {-190, -180, 180, 170},  {180, -180, 180, -180},
      {-540, -180, 180, 180}, {-180, -180, 180, -180}, {45, -180, 180, 45},
      {725, 0, 360, 5},       {-30, 0, 360, 330},      {0, 0, 360, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Kepler::WrapAngle(c.angle, c.lower, c.upper), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(Kepler::WrapAngle(static_cast<float>(c.angle), static_cast<float>(c.lower),
                                      static_cast<float>(c.upper)),
                    static_cast<float>(c.expected))
        << c.angle;
  }
}

TEST(KeplerTest, OnlyExactEccentricityOneIsParabolic) {
  for (double M : {-2.0, 0.3, 1.7}) {
    KeplerResult parabolic = Kepler::ComputeEccentricAnomaly(M, 1);
    EXPECT_TRUE(SameBits(parabolic.value, Kepler::NewtonParabolic(M, 1).value));
    KeplerResult nearly = Kepler::ComputeEccentricAnomaly(M, 0.9999999);
    EXPECT_TRUE(SameBits(nearly.value, Kepler::NewtonElliptical(M, 0.9999999).value));
    EXPECT_NE(parabolic.value, nearly.value);
    EXPECT_TRUE(SameBits(Kepler::ComputeEccentricAnomaly(M, 1.0000001).value,
                         Kepler::NewtonHyperbolic(M, 1.0000001).value));
    EXPECT_EQ(Kepler::ComputeEccentricAnomaly(M, 0).value, M);
  }
  // The parabolic true anomaly is 2 atan D; the nearly parabolic one is not.
  EXPECT_DOUBLE_EQ(Kepler::ComputeTrueAnomaly(0.5, 1).value, 2 * std::atan(0.5));
  EXPECT_NE(Kepler::ComputeTrueAnomaly(0.5, 0.9999999).value, 2 * std::atan(0.5));
}

TEST(KeplerTest, FailuresCarryTheirTextInsteadOfAValue) {
  KeplerResult negE = Kepler::ComputeEccentricAnomaly(1, -0.1);
  EXPECT_EQ(negE.status, KeplerStatus::NegativeEccentricity);
  EXPECT_NE(Kepler::FailureText(negE, 1, -0.1).find("'eccentricity'"), std::string::npos);
  EXPECT_NE(Kepler::FailureText(negE, 1, -0.1).find("cannot be negative"), std::string::npos);
  EXPECT_EQ(Kepler::ComputeTrueAnomaly(1, -0.1).status, KeplerStatus::NegativeEccentricity);

  // Infinite anomalies cannot be solved on any branch.
  for (double e : {0.5, 1.0, 2.0}) {
    KeplerResult r = Kepler::ComputeEccentricAnomaly(kInf, e);
    EXPECT_EQ(r.status, KeplerStatus::NotConverged) << e;
    EXPECT_EQ(r.iterations, 200) << e;
  }
  EXPECT_EQ(Kepler::ComputeEccentricAnomaly(std::nan(""), 0.5).status, KeplerStatus::NotConverged);
  // At this size the residual cannot come below the tolerance in double precision.
  KeplerResult big = Kepler::NewtonParabolic(1e20, 1);
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(Kepler::FailureText(big, 1e20, 1),
            "Max iterations reached without convergence: e=1 M=1e+20\nConsider using "
            "eccentricity values that are farther from 1 or anomaly values closer to 0");
  EXPECT_EQ(Kepler::FailureText(Kepler::NewtonHyperbolic(-1e15, 1.5), -1e15, 1.5),
            "Max iterations reached without convergence: e=1.5 M=-1e+15\nConsider using "
            "eccentricity values that are farther from 1 or anomaly values closer to 0");
}

TEST(KeplerTest, HyperbolicStartsOnTheSideOfTheRoot) {
  // e just above 1 with M in [-1.62, -0.14]: from the unsigned start Newton overshoots into the
  // flat middle of the curve and many of these never converge.
  int plainFailures = 0;
  for (double e = 1.0001; e < 1.0062; e += 0.0003) {
    for (double M = -1.62; M <= -0.14; M += 0.02) {
      plainFailures += PlainHyperbolic(M, e).ok() ? 0 : 1;
      KeplerResult r = Kepler::NewtonHyperbolic(M, e);
      ASSERT_TRUE(r.ok()) << "e=" << e << " M=" << M;
      EXPECT_LE(r.iterations, 5) << "e=" << e << " M=" << M;
      EXPECT_LT(std::fabs(e * std::sinh(r.value) - r.value - M), 1e-4);
      EXPECT_LT(r.value, 0);
    }
  }
  EXPECT_GT(plainFailures, 100) << "the sweep covers the inputs the unsigned start cannot solve";
  EXPECT_FALSE(PlainHyperbolic(-1.0, 1.0001).ok());
  EXPECT_TRUE(Kepler::NewtonHyperbolic(-1.0, 1.0001).ok());

  // Mirror images, and unchanged results for M >= 0.
  for (double e : {1.0001, 1.3, 2.5, 4.9}) {
    for (double M : {0.0, 0.14, 0.9, 3.0, 9.7}) {
      KeplerResult pos = Kepler::NewtonHyperbolic(M, e);
      KeplerResult plain = PlainHyperbolic(M, e);
      ASSERT_TRUE(plain.ok());
      EXPECT_TRUE(SameBits(pos.value, plain.value)) << "e=" << e << " M=" << M;
      EXPECT_EQ(pos.iterations, plain.iterations);
      if (M > 0) {
        EXPECT_TRUE(SameBits(Kepler::NewtonHyperbolic(-M, e).value, -pos.value));
      }
    }
  }
}

TEST(KeplerTest, EllipticalFallsBackWhereNewtonFromMDoesNotConverge) {
  // High eccentricity, M near 0 or 2 pi: Newton from E = M cycles for these.
  const double cases[][2] = {
      {0.9824032237447422, 0.22814063322600373},
      {0.98739194738049896, 5.8823980581578104},
      {0.98958846227387387, 0.34701783315294626},
      {0.98992528890097631, 6.1052720089915899},
  };
  for (auto& c : cases) {
    double e = c[0], M = c[1];
    ASSERT_FALSE(PlainElliptical(M, e).ok()) << "e=" << e << " M=" << M;
    KeplerResult r = Kepler::NewtonElliptical(M, e);
    ASSERT_TRUE(r.ok()) << "e=" << e << " M=" << M;
    EXPECT_GT(r.iterations, 200);
    EXPECT_LT(std::fabs(r.value - e * std::sin(r.value) - M), 1e-4);
    EXPECT_GE(r.value, 0);
    EXPECT_LT(r.value, 2 * std::numbers::pi);
  }
  // Far from the first turn, and negative: the answer keeps its turn.
  KeplerResult far =
      Kepler::NewtonElliptical(0.22814063322600373 - 40 * std::numbers::pi, 0.9824032237447422);
  ASSERT_TRUE(far.ok());
  EXPECT_NEAR(far.value - 0.9824032237447422 * std::sin(far.value),
              0.22814063322600373 - 40 * std::numbers::pi, 1e-4);

  // Everywhere the plain iteration converges the answer is bit for bit the same: a coarse grid
  // over all closed orbits and a fine one over the troubled corner.
  struct Grid {
    double e0, e1, de, M0, M1, dM;
  } grids[] = {{0.0, 0.995, 0.0137, -7.0, 13.0, 0.0731},
               {0.974, 0.99, 0.0005, -0.5, 0.5, 0.003},
               {0.974, 0.99, 0.0005, 5.78, 6.78, 0.003}};
  int fallbacks = 0;
  for (const Grid& g : grids) {
    for (double e = g.e0; e < g.e1; e += g.de) {
      for (double M = g.M0; M < g.M1; M += g.dM) {
        KeplerResult plain = PlainElliptical(M, e);
        KeplerResult r = Kepler::NewtonElliptical(M, e);
        ASSERT_TRUE(r.ok()) << "e=" << e << " M=" << M;
        if (plain.ok()) {
          ASSERT_TRUE(SameBits(r.value, plain.value)) << "e=" << e << " M=" << M;
          ASSERT_EQ(r.iterations, plain.iterations);
        } else {
          ++fallbacks;
          ASSERT_LT(std::fabs(r.value - e * std::sin(r.value) - M), 1e-4);
        }
      }
    }
  }
  EXPECT_GT(fallbacks, 0) << "the sweep reaches the fallback";
}

TEST(KeplerTest, RotationsFollowTheGamesEulerConvention) {
  const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.5f, 0.8f}};
  struct Angles {
    float o, w, i;
  } orientations[] = {{0, 0, 0}, {90, 0, 0}, {30, 50, 20}, {-120, 200, 75}};
  for (const Angles& a : orientations) {
    Quaternion q = Kepler::ComputeOrientation(a.o, a.w, a.i);
    for (Vector3 p : probes) {
      // Euler(i, -w, 0) * Euler(0, -o, 0) = Ry(-w) Rx(i) Ry(-o).
      Vector3 expected = Ry(-a.w) * (Rx(a.i) * (Ry(-a.o) * p));
      ExpectNear(q * p, expected, 1e-5f, "orientation");
    }
  }
  // A positive argument of periapsis moves periapsis in the direction of motion (+x toward +z).
  ExpectNear(Kepler::ComputeOrientation(90, 0, 0) * Vector3{1, 0, 0}, {0, 0, 1}, 1e-6f, "o=90");
  ExpectNear(Kepler::ComputePosition(2, std::numbers::pi / 2), {0, 0, 2}, 1e-6f,
             "position at v=pi/2");

  Quaternion axis = Kepler::ComputeAxis(40, 23.5f);
  for (Vector3 p : probes) ExpectNear(axis * p, Ry(40) * (Rx(23.5) * p), 1e-5f, "axis");
  Quaternion spun = Kepler::ComputeRotation(axis, 90);
  for (Vector3 p : probes)
    ExpectNear(spun * p, Ry(40) * (Rx(23.5) * (Ry(-90) * p)), 1e-5f, "rotation");
}

}  // namespace
}  // namespace vel
