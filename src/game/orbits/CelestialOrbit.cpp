// A body on a Kepler orbit: parameters with their setters, start and stop events, and the
// per-frame step along the orbit.
#include "game/orbits/CelestialOrbit.h"

#include <charconv>
#include <cmath>

#include "game/orbits/ContentProperty.h"
#include "game/orbits/Kepler.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

namespace {

std::string Where(const Component& c) {
  Node* n = c.GetNode();
  return "CelestialOrbit '" + (n ? n->Path() : std::string("(no node)")) + "'";
}

std::string Decimal(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

CelestialOrbit::CelestialOrbit() {
  ComputeStaticProperties();
  ComputeDynamicProperties(anomaly_);
}

void CelestialOrbit::SetPeriapsis(double value) {
  if (value < 0) {
    Log(Where(*this) + ": periapsis " + Decimal(value) +
        " is negative; using 0. Set a distance of 0 or more.");
    value = 0;
  }
  _periapsis = value;
  semiLatusRectum_ = Kepler::ComputeSemiLatusRectum(_periapsis, _eccentricity);
}

void CelestialOrbit::SetEccentricity(double value) {
  if (value < 0) {
    Log(Where(*this) + ": eccentricity " + Decimal(value) +
        " is negative; using 0. Set an eccentricity of 0 or more.");
    value = 0;
  }
  _eccentricity = value;
  semiLatusRectum_ = Kepler::ComputeSemiLatusRectum(_periapsis, _eccentricity);
}

void CelestialOrbit::SetArgument(float degrees) {
  _argument = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetLongitude(float degrees) {
  _longitude = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetInclination(float degrees) {
  _inclination = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetSimulate(bool value) {
  if (value == _simulate) return;
  _simulate = value;
  if (value)
    OnOrbitStart.Invoke();
  else
    OnOrbitEnd.Invoke();
}

void CelestialOrbit::SetLimits(Vector2 degrees) {
  _limits = degrees;
  ComputeRate();
}

void CelestialOrbit::SetPeriod(double seconds) {
  _period = seconds;
  ComputeRate();
}

void CelestialOrbit::ComputeRate() {
  rate_ = Kepler::ComputeRate(_period, _limits.x * Kepler::Deg2Rad, _limits.y * Kepler::Deg2Rad);
}

void CelestialOrbit::ComputeOrientation() {
  orientation_ = Kepler::ComputeOrientation(_argument, _longitude, _inclination);
}

void CelestialOrbit::ComputeStaticProperties() {
  ComputeOrientation();
  semiLatusRectum_ = Kepler::ComputeSemiLatusRectum(_periapsis, _eccentricity);
  semiMajorAxis_ = Kepler::ComputeSemiMajorAxis(_periapsis, _eccentricity);
  ComputeRate();
}

double CelestialOrbit::VelocityDistance() const {
  if (_eccentricity == 1) return std::cbrt(2.0) * _periapsis;
  return Kepler::ComputeSemiMajorAxis(_periapsis, _eccentricity);
}

bool CelestialOrbit::ComputeDynamicProperties(double M) {
  KeplerResult E = Kepler::ComputeEccentricAnomaly(M, _eccentricity);
  KeplerResult v = E.ok() ? Kepler::ComputeTrueAnomaly(E.value, _eccentricity) : E;
  if (!v.ok()) {
    if (!failing_) Log(Where(*this) + ": " + Kepler::FailureText(v, M, _eccentricity));
    failing_ = true;
    return false;
  }
  failing_ = false;
  eccentricAnomaly_ = E.value;
  trueAnomaly_ = v.value;
  radius_ = Kepler::ComputeRadius(semiLatusRectum_, _eccentricity, trueAnomaly_);
  position_ = orientation_ * Kepler::ComputePosition(radius_, trueAnomaly_);
  velocity_ =
      orientation_ * Kepler::ComputeVelocity(VelocityDistance(), radius_, rate_, eccentricAnomaly_,
                                             trueAnomaly_, _eccentricity);
  return true;
}

void CelestialOrbit::ResetSimulation() {
  double x = meanAnomaly * Kepler::Deg2Rad;
  if (IsClosed()) {
    x += startEpoch * rate_;
    x = std::fmod(std::fmod(x, Kepler::Tau) + Kepler::Tau, Kepler::Tau);
  }
  anomaly_ = x;
}

void CelestialOrbit::UpdateSimulation() {
  double dt = TicksToSeconds(Time::Now().deltaTime);
  anomaly_ += rate_ * dt * timeScale;
  if (!IsClosed()) {
    double upper = _limits.y * Kepler::Deg2Rad;
    if (anomaly_ > upper) {
      anomaly_ = upper;
      SetSimulate(false);  // the last position is still computed below
    }
  } else if (anomaly_ > Kepler::Tau) {
    anomaly_ = std::fmod(anomaly_, Kepler::Tau);
  } else if (anomaly_ < 0) {
    anomaly_ = std::fmod(anomaly_, Kepler::Tau) + Kepler::Tau;
  }
  if (!ComputeDynamicProperties(anomaly_)) return;
  if (Node* n = GetNode()) n->SetLocalPosition(position_);
  OnOrbitUpdate.Invoke(trueAnomaly_);
}

void CelestialOrbit::onActivate() {
  ComputeStaticProperties();
  GetNode()->SetLocalRotation(orientation_);
  if (ComputeDynamicProperties(anomaly_)) GetNode()->SetLocalPosition(position_);
}

void CelestialOrbit::onStart() {
  ResetSimulation();
  if (_simulate) OnOrbitStart.Invoke();
}

void CelestialOrbit::onFrame() {
  if (_simulate) UpdateSimulation();
}

void CelestialOrbit::DescribeContent(FieldList<CelestialOrbit>& f) {
  using O = CelestialOrbit;
  AddContentProperty(f, "periapsis", &O::periapsis, &O::SetPeriapsis);
  AddContentProperty(f, "eccentricity", &O::eccentricity, &O::SetEccentricity);
  AddContentProperty(f, "argument", &O::argument, &O::SetArgument);
  AddContentProperty(f, "longitude", &O::longitude, &O::SetLongitude);
  AddContentProperty(f, "inclination", &O::inclination, &O::SetInclination);
  AddContentProperty(f, "simulate", &O::simulate, &O::SetSimulate);
  f.Add("startEpoch", &O::startEpoch);
  AddContentProperty(f, "limits", &O::limits, &O::SetLimits);
  f.Add("meanAnomaly", &O::meanAnomaly);
  AddContentProperty(f, "period", &O::period, &O::SetPeriod);
  f.Add("timeScale", &O::timeScale);
}

VEL_REGISTER_COMPONENT(CelestialOrbit, [](auto& f) { CelestialOrbit::DescribeContent(f); });

}  // namespace vel
