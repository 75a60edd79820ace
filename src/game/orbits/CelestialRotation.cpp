// Spin of a body about its tilted axis, frame by frame.
#include "game/orbits/CelestialRotation.h"

#include <numbers>

#include "game/orbits/ContentProperty.h"
#include "game/orbits/Kepler.h"
#include "platform/time.h"

namespace vel {

namespace {}

// Gives the getters consistent values before any hook runs; no node is touched here.
CelestialRotation::CelestialRotation() {
  ComputeStaticProperties();
  ComputeDynamicProperties(angle_);
}

// The axis depends on both angles, so either setter rebuilds it from the pair. rotation_ keeps the
// old axis until the next ComputeDynamicProperties.
void CelestialRotation::SetRightAscension(float degrees) {
  _rightAscension = degrees;
  axis_ = Kepler::ComputeAxis(_rightAscension, _declination);
}

void CelestialRotation::SetDeclination(float degrees) {
  _declination = degrees;
  axis_ = Kepler::ComputeAxis(_rightAscension, _declination);
}

void CelestialRotation::SetPeriod(double seconds) {
  _period = seconds;
  // The range from -pi to pi is one full turn, so a period of 10 seconds gives about 0.628 radians
  // per second.
  rate_ = Kepler::ComputeRate(_period, -std::numbers::pi, std::numbers::pi);
}

void CelestialRotation::ComputeStaticProperties() {
  axis_ = Kepler::ComputeAxis(_rightAscension, _declination);
  rate_ = Kepler::ComputeRate(_period, -std::numbers::pi, std::numbers::pi);
}

void CelestialRotation::ComputeDynamicProperties(double angle) {
  // ComputeRotation is given degrees, while angle_ is kept in radians.
  rotation_ = Kepler::ComputeRotation(axis_, angle / Kepler::Deg2Rad);
}

void CelestialRotation::ResetSimulation() {
  // A meanAngle of 90 with a startEpoch of 5 and a period of 10 gives pi / 2 + pi, about 4.712.
  // timeScale plays no part, and the node turns only at the next update.
  angle_ = Kepler::WrapAngle(meanAngle * Kepler::Deg2Rad + startEpoch * rate_, 0.0, Kepler::Tau);
}

void CelestialRotation::UpdateSimulation() {
  double dt = TicksToSeconds(Time::Now().deltaTime);
  // Wrapping each step keeps the angle small, so precision does not fade over a long run.
  angle_ = Kepler::WrapAngle(angle_ + rate_ * dt * timeScale, 0.0, Kepler::Tau);
  ComputeDynamicProperties(angle_);
  if (Node* n = GetNode()) n->SetLocalRotation(rotation_);
}

void CelestialRotation::onActivate() {
  ComputeStaticProperties();
  // Uses the current angle, so a body activated again resumes from where it stopped.
  ComputeDynamicProperties(angle_);
  GetNode()->SetLocalRotation(rotation_);
}

void CelestialRotation::onStart() { ResetSimulation(); }

void CelestialRotation::onFrame() {
  if (simulate) UpdateSimulation();
}

// The three properties with setters feed the cached axis or rate; the plain fields are read afresh
// at each use.
void CelestialRotation::DescribeContent(FieldList<CelestialRotation>& f) {
  using R = CelestialRotation;
  AddContentProperty(f, "rightAscension", &R::rightAscension, &R::SetRightAscension);
  AddContentProperty(f, "declination", &R::declination, &R::SetDeclination);
  f.Add("simulate", &R::simulate);
  f.Add("meanAngle", &R::meanAngle);
  AddContentProperty(f, "period", &R::period, &R::SetPeriod);
  f.Add("timeScale", &R::timeScale);
  f.Add("startEpoch", &R::startEpoch);
}

VEL_REGISTER_COMPONENT(CelestialRotation, [](auto& f) { CelestialRotation::DescribeContent(f); });

}  // namespace vel
