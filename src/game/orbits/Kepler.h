// Two-body (Kepler) orbits as pure functions: conic shape from periapsis and eccentricity, mean
// motion, the three anomalies, position and velocity in the orbital plane, and orientations.
//
// Frame: the orbital plane is the local x-z plane, y is the orbit pole, periapsis lies on +x and
// the body moves from +x toward +z as the anomaly grows (left-handed, y up). Euler(x, y, z) in
// degrees turns about z, then x, then y, so Euler(0, -t, 0) advances a point of the plane by t.
// Scalars are double precision; positions and quaternions single precision, like the scene.
// The orbit kind is chosen by exact comparison: e == 0 circular, e == 1 parabolic, e < 1
// elliptical, e > 1 hyperbolic (0.9999999 is elliptical).
#pragma once

#include <string>

#include "platform/math.h"

namespace vel {

enum class KeplerStatus {
  Converged,             // value holds the answer
  NotConverged,          // no iteration met the tolerance within the iteration limit
  NegativeEccentricity,  // the eccentricity argument was below 0
};

// The outcome of a solve. A failed solve leaves value as the last iterate; callers stop using the
// orbit for this step (see CelestialOrbit) and report FailureText.
struct KeplerResult {
  double value = 0;
  int iterations = 0;  // solver iterations run (0 for closed forms)
  KeplerStatus status = KeplerStatus::Converged;
  bool ok() const { return status == KeplerStatus::Converged; }
};

class Kepler {
 public:
  static constexpr int maxIterations = 200;
  // Absolute tolerance on the residual of Kepler's equation, in radians of mean anomaly.
  static constexpr double tolerance = 1e-4;
  static constexpr double Tau = 6.283185307179586;
  static constexpr double Deg2Rad = 0.017453292519943295;

  // p is the periapsis distance, e the eccentricity.
  static double ComputeSemiLatusRectum(double p, double e);
  // Positive infinity for a parabola, negative for a hyperbola.
  static double ComputeSemiMajorAxis(double p, double e);
  // |(from - to) / T|: the mean motion covering the anomaly range in period T. T == 0 logs
  // "Period cannot be 0" and gives 0 (the body stands still).
  static double ComputeRate(double T, double from, double to);
  // Euler(i, -w, 0) * Euler(0, -o, 0): o argument of periapsis, w longitude of the ascending node,
  // i inclination, all degrees.
  static Quaternion ComputeOrientation(float o, float w, float i);
  // Eccentric anomaly (parabolic: D = tan(v/2); hyperbolic: H) from the mean anomaly M.
  static KeplerResult ComputeEccentricAnomaly(double M, double e);
  static KeplerResult ComputeTrueAnomaly(double E, double e);
  // l / (1 + e cos v), l the semi-latus rectum, v the true anomaly.
  static double ComputeRadius(double l, double e, double v);
  static Vector3 ComputePosition(double r, double v);
  // Velocity in the orbital plane from the semi-major axis a, radius r, mean motion n, eccentric
  // anomaly E and true anomaly v. It is the time derivative of the position when a is the
  // orbit's semi-major axis, and for a parabola cbrt(2) times its periapsis distance (the
  // parabolic form below reads n^2 a^3 as the gravitational parameter, which is 2 n^2 p^3 there).
  static Vector3 ComputeVelocity(double a, double r, double n, double E, double v, double e);
  // Euler(delta, alpha, 0): a spin axis from right ascension alpha and declination delta.
  static Quaternion ComputeAxis(float alpha, float delta);
  // axis * Euler(0, -angle, 0), angle in degrees (narrowed to single precision).
  static Quaternion ComputeRotation(Quaternion axis, double angle);
  // An angle strictly inside (lower, upper) is returned as is; below lower it becomes
  // upper - fmod(lower - angle, width); otherwise fmod(angle - lower, width) + lower. So 180 in
  // (-180, 180) wraps to -180 and -540 to 180.
  static double WrapAngle(double angle, double lower, double upper);
  static float WrapAngle(float angle, float lower, float upper);

  // Newton solvers. Each runs at most maxIterations iterations; every iteration ends with the
  // residual test and the first residual below tolerance returns.
  // E - e sin E = M from E = M (the first iteration tests M itself). Where that does not converge
  // for a finite M and 0 <= e < 1, a bracketed Newton from the far end of the reduced anomaly
  // range takes over, so only a non-finite M fails.
  static KeplerResult NewtonElliptical(double M, double e);
  // D + D^3/3 = M from D = M; e only appears in the failure text.
  static KeplerResult NewtonParabolic(double M, double e);
  // e sinh H - H = M from H = sign(M) ln(2|M|/e + 1.8); every iteration steps first.
  static KeplerResult NewtonHyperbolic(double M, double e);

  // The log text of a failed solve of mean anomaly M with eccentricity e.
  static std::string FailureText(const KeplerResult& result, double M, double e);
};

}  // namespace vel
