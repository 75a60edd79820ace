// Two-body orbit formulas and the three Newton solvers of Kepler's equation.
#include "game/orbits/Kepler.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/log.h"

namespace vel {

namespace {

KeplerResult NotConverged(double last, int iterations) {
  return {last, iterations, KeplerStatus::NotConverged};
}

// Shortest text that reads back as the same double ("0.99", "1", "-1.5").
std::string ShortestDecimal(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Safeguarded Newton for E - e sin E = M with 0 <= e < 1, used only when the plain iteration
// from E = M did not converge (high eccentricity, M near a multiple of 2 pi, where Newton from M
// keeps jumping across the flat part of the curve). The anomaly is reduced to m in [0, pi] by
// symmetry; there f is convex, so Newton from E = pi descends monotonically onto the root, and
// the bracket [m, pi] catches any step that rounding would push outside.
KeplerResult SafeguardedElliptical(double M, double e, int iterationsSoFar) {
  if (!std::isfinite(M) || !(e >= 0.0 && e < 1.0)) return NotConverged(M, iterationsSoFar);
  double reduced = std::remainder(M, Kepler::Tau);  // in [-pi, pi], exact
  double turns = M - reduced;
  double sign = reduced < 0 ? -1.0 : 1.0;
  double m = std::fabs(reduced);
  double lo = m, hi = std::numbers::pi;
  double E = std::numbers::pi;
  double f = E - e * std::sin(E) - m;
  for (int i = 1; i <= Kepler::maxIterations; ++i) {
    if (std::fabs(f) < Kepler::tolerance) return {sign * E + turns, iterationsSoFar + i};
    if (f > 0)
      hi = E;
    else
      lo = E;
    double next = E - f / (1 - e * std::cos(E));
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (next == E) break;  // the bracket cannot shrink further
    E = next;
    f = E - e * std::sin(E) - m;
  }
  if (std::fabs(f) < Kepler::tolerance) return {sign * E + turns, iterationsSoFar};
  return NotConverged(M, iterationsSoFar + Kepler::maxIterations);
}

}  // namespace

double Kepler::ComputeSemiLatusRectum(double p, double e) {
  if (e == 0) return p;
  if (e == 1) return 2 * p;
  if (e < 1) return (1 - e * e) * p / (1 - e);
  return (e * e - 1) * p / (e - 1);
}

double Kepler::ComputeSemiMajorAxis(double p, double e) {
  if (e == 0) return p;
  if (e == 1) return std::numeric_limits<double>::infinity();
  if (e < 1) return p / (1 - e);
  return -p / (e - 1);
}

double Kepler::ComputeRate(double T, double from, double to) {
  if (T == 0) {
    Log("Period cannot be 0");
    return 0;
  }
  return std::fabs((from - to) / T);
}

Quaternion Kepler::ComputeOrientation(float o, float w, float i) {
  return Quaternion::Euler(i, -w, 0) * Quaternion::Euler(0, -o, 0);
}

KeplerResult Kepler::ComputeEccentricAnomaly(double M, double e) {
  if (e < 0) return {M, 0, KeplerStatus::NegativeEccentricity};
  if (e == 0) return {M, 0};
  if (e == 1) return NewtonParabolic(M, 1);
  if (e < 1) return NewtonElliptical(M, e);
  return NewtonHyperbolic(M, e);
}

KeplerResult Kepler::ComputeTrueAnomaly(double E, double e) {
  if (e < 0) return {E, 0, KeplerStatus::NegativeEccentricity};
  if (e == 0) return {E, 0};
  if (e == 1) return {2 * std::atan(E), 0};
  if (e < 1)
    return {2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2)),
            0};
  return {2 * std::atan2(std::sqrt(e + 1) * std::sinh(E / 2), std::sqrt(e - 1) * std::cosh(E / 2)),
          0};
}

double Kepler::ComputeRadius(double l, double e, double v) { return l / (1 + e * std::cos(v)); }

Vector3 Kepler::ComputePosition(double r, double v) {
  return {static_cast<float>(r * std::cos(v)), 0.0f, static_cast<float>(r * std::sin(v))};
}

Vector3 Kepler::ComputeVelocity(double a, double r, double n, double E, double v, double e) {
  if (e == 0) {
    Vector3 dir{static_cast<float>(-std::sin(E)), 0.0f, static_cast<float>(std::cos(E))};
    return dir * static_cast<float>(a * n);
  }
  if (e == 1) {
    Vector3 dir{static_cast<float>(-std::sin(v) / (std::cos(v) + 1)), 0.0f, 1.0f};
    return dir.Normalized() * static_cast<float>(std::sqrt((2 / r) * n * n * a * a * a));
  }
  if (e < 1) {
    Vector3 dir{static_cast<float>(-std::sin(E)), 0.0f,
                static_cast<float>(std::sqrt(1 - e * e) * std::cos(E))};
    return dir * static_cast<float>(a * a * n / r);
  }
  Vector3 dir{static_cast<float>(-std::sinh(E)), 0.0f,
              static_cast<float>(std::sqrt(e * e - 1) * std::cosh(E))};
  return dir * static_cast<float>(a * a * n / r);
}

Quaternion Kepler::ComputeAxis(float alpha, float delta) {
  return Quaternion::Euler(delta, alpha, 0);
}

Quaternion Kepler::ComputeRotation(Quaternion axis, double angle) {
  return axis * Quaternion::Euler(0, -static_cast<float>(angle), 0);
}

double Kepler::WrapAngle(double angle, double lower, double upper) {
  if (angle > lower && angle < upper) return angle;
  if (angle < lower) return upper - std::fmod(lower - angle, upper - lower);
  return std::fmod(angle - lower, upper - lower) + lower;
}

float Kepler::WrapAngle(float angle, float lower, float upper) {
  if (angle > lower && angle < upper) return angle;
  if (angle < lower) return upper - std::fmod(lower - angle, upper - lower);
  return std::fmod(angle - lower, upper - lower) + lower;
}

KeplerResult Kepler::NewtonElliptical(double M, double e) {
  double E = M;
  double f = E - e * std::sin(E) - M;
  for (int i = 1; i <= maxIterations; ++i) {
    if (i > 1) {
      E = E - f / (1 - e * std::cos(E));
      f = E - e * std::sin(E) - M;
    }
    if (std::fabs(f) < tolerance) return {E, i};
  }
  return SafeguardedElliptical(M, e, maxIterations);
}

KeplerResult Kepler::NewtonParabolic(double M, double /*e*/) {
  double D = M;
  double f = D + D * D * D / 3 - M;
  for (int i = 1; i <= maxIterations; ++i) {
    if (i > 1) {
      D = D - f / (D * D + 1);
      f = D + D * D * D / 3 - M;
    }
    if (std::fabs(f) < tolerance) return {D, i};
  }
  return NotConverged(D, maxIterations);
}

KeplerResult Kepler::NewtonHyperbolic(double M, double e) {
  // The root has the sign of M (the equation is odd in H), so the start takes that sign; from the
  // wrong side Newton needs more than twice the steps and for e near 1 may not arrive at all.
  double start = std::log(2 * std::fabs(M) / e + 1.8);
  double H = M < 0 ? -start : start;
  double f = e * std::sinh(H) - H - M;
  for (int i = 1; i <= maxIterations; ++i) {
    H = H - f / (e * std::cosh(H) - 1);
    f = e * std::sinh(H) - H - M;
    if (std::fabs(f) < tolerance) return {H, i};
  }
  return NotConverged(H, maxIterations);
}

std::string Kepler::FailureText(const KeplerResult& result, double M, double e) {
  switch (result.status) {
    case KeplerStatus::Converged:
      return {};
    case KeplerStatus::NegativeEccentricity:
      return "Kepler: argument 'eccentricity' out of range: cannot be negative (e=" +
             ShortestDecimal(e) + ")";
    case KeplerStatus::NotConverged:
      break;
  }
  return "Max iterations reached without convergence: e=" + ShortestDecimal(e) +
         " M=" + ShortestDecimal(M) +
         "\nConsider using eccentricity values that are farther from 1 or anomaly values closer "
         "to 0";
}

}  // namespace vel
