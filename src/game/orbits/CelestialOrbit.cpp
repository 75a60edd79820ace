// A body on a Kepler orbit: parameters with their setters, start and stop events, and the
// per-frame step along the orbit.
#include "game/orbits/CelestialOrbit.h"

#include <charconv>
#include <cmath>

#include "game/orbits/ContentProperty.h"
#include "game/orbits/Kepler.h"
#include "game/orbits/KeplerBatch.h"
#include "game/orbits/OrbitSystem.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

namespace {

// Falls back to a fixed text for a component without a node, because setters may log on such an
// orbit too.
std::string Where(const Component& c) {
  Node* n = c.GetNode();
  return "CelestialOrbit '" + (n ? n->Path() : std::string("(no node)")) + "'";
}

// The shortest text that reads back as the same double. std::to_string would print -1e-9 as
// -0.000000, which would make the message about a negative value puzzling. 64 characters are
// enough for any double in this form.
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

// The copy stays outside OrbitSystem (systemIndex_ -1) and gets no sinE_ or cosE_, so the lazy
// values are read through trueAnomaly() and velocity(), which settle them in the original. Both
// due flags can then start false here. A new field has to be added to this list by hand.
CelestialOrbit::CelestialOrbit(const CelestialOrbit& other)
    : Component(other),
      ISimulation(other),
      timeScale(other.timeScale),
      _simulate(other._simulate),
      failing_(other.failing_),
      anomaly_(other.anomaly_),
      rate_(other.rate_),
      _eccentricity(other._eccentricity),
      eccentricAnomaly_(other.eccentricAnomaly_),
      radius_(other.radius_),
      ellipseA_(other.ellipseA_),
      ellipseB_(other.ellipseB_),
      periapsisAxis_(other.periapsisAxis_),
      motionAxis_(other.motionAxis_),
      position_(other.position_),
      OnOrbitUpdate(other.OnOrbitUpdate),
      startEpoch(other.startEpoch),
      meanAnomaly(other.meanAnomaly),
      OnOrbitStart(other.OnOrbitStart),
      OnOrbitEnd(other.OnOrbitEnd),
      orientation_(other.orientation_),
      _periapsis(other._periapsis),
      _argument(other._argument),
      _longitude(other._longitude),
      _inclination(other._inclination),
      _limits(other._limits),
      _period(other._period),
      semiLatusRectum_(other.semiLatusRectum_),
      semiMajorAxis_(other.semiMajorAxis_),
      trueAnomaly_(other.trueAnomaly()),
      velocity_(other.velocity()) {}

// OrbitSystem is handed the raw pointer in onActivate, so it must be dropped before the object
// goes.
CelestialOrbit::~CelestialOrbit() { OrbitSystem::Instance().Remove(this); }

// Must run before the parameter is written: the getters still combine the last solve with the old
// values. The revision change then makes TakePending refuse an answer solved from the old inputs.
void CelestialOrbit::Touch() {
  trueAnomaly();
  velocity();
  ++revision_;
}

double CelestialOrbit::trueAnomaly() const {
  if (trueAnomalyDue_) {
    // Only TakePending sets the due flag, and it stores sinE_ and cosE_ at the same time, so they
    // belong to eccentricAnomaly_ here.
    trueAnomaly_ = KeplerBatch::TrueAnomaly(eccentricAnomaly_, sinE_, cosE_, _eccentricity);
    trueAnomalyDue_ = false;
  }
  return trueAnomaly_;
}

Vector3 CelestialOrbit::velocity() const {
  if (velocityDue_) {
    // Uses the current rate, shape and orientation, which is why their setters call Touch first.
    // The trueAnomaly() call settles that value as well when it is still due.
    velocity_ =
        orientation_ * Kepler::ComputeVelocity(VelocityDistance(), radius_, rate_,
                                               eccentricAnomaly_, trueAnomaly(), _eccentricity);
    velocityDue_ = false;
  }
  return velocity_;
}

void CelestialOrbit::SetPeriapsis(double value) {
  if (value < 0) {
    Log(Where(*this) + ": periapsis " + Decimal(value) +
        " is negative; using 0. Set a distance of 0 or more.");
    value = 0;
  }
  // Comes after the value is corrected but before it is stored, so the lazy values are still
  // worked out with the old periapsis.
  Touch();
  _periapsis = value;
  ComputeShape();
}

void CelestialOrbit::SetEccentricity(double value) {
  if (value < 0) {
    Log(Where(*this) + ": eccentricity " + Decimal(value) +
        " is negative; using 0. Set an eccentricity of 0 or more.");
    value = 0;
  }
  Touch();
  _eccentricity = value;
  ComputeShape();
}

void CelestialOrbit::SetArgument(float degrees) {
  Touch();
  _argument = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetLongitude(float degrees) {
  Touch();
  _longitude = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetInclination(float degrees) {
  Touch();
  _inclination = degrees;
  ComputeOrientation();
}

void CelestialOrbit::SetSimulate(bool value) {
  if (value == _simulate) return;
  // No lazy value depends on the flag, so raising the revision is enough and Touch is not needed.
  ++revision_;
  // Stored before the event is raised, so a listener that reads simulate() sees the new state, and
  // one that sets the same value again returns at once.
  _simulate = value;
  if (value)
    OnOrbitStart.Invoke();
  else
    OnOrbitEnd.Invoke();
}

void CelestialOrbit::SetLimits(Vector2 degrees) {
  Touch();
  _limits = degrees;
  ComputeRate();
}

void CelestialOrbit::SetPeriod(double seconds) {
  Touch();
  _period = seconds;
  ComputeRate();
}

void CelestialOrbit::ComputeRate() {
  // The default limits of -180 to 180 degrees over 10 seconds give 2 pi / 10, about 0.628 radians
  // per second.
  rate_ = Kepler::ComputeRate(_period, _limits.x * Kepler::Deg2Rad, _limits.y * Kepler::Deg2Rad);
}

void CelestialOrbit::ComputeOrientation() {
  orientation_ = Kepler::ComputeOrientation(_argument, _longitude, _inclination);
  // Kept as vectors so that TakePending can place the body without turning a quaternion. They must
  // change together with orientation_, or batched and single steps would put the body in different
  // places.
  periapsisAxis_ = orientation_ * Vector3{1, 0, 0};
  motionAxis_ = orientation_ * Vector3{0, 0, 1};
}

void CelestialOrbit::ComputeShape() {
  semiLatusRectum_ = Kepler::ComputeSemiLatusRectum(_periapsis, _eccentricity);
  const double e = _eccentricity;
  // With periapsis 1 and eccentricity 0.4, l is 1.4, a is 1.4 / 0.84 = 1.667 and the other
  // semi-axis is 1.667 * sqrt(0.84) = 1.528. Open orbits would divide by zero or take the root of
  // a negative number, so they store 0, and TakePending turns them away.
  ellipseA_ = e < 1 ? semiLatusRectum_ / (1 - e * e) : 0;
  ellipseB_ = e < 1 ? ellipseA_ * std::sqrt(1 - e * e) : 0;
}

// Leaves radius and position as they were; ComputeDynamicProperties has to follow to bring them in
// line, as in the constructor and onActivate.
void CelestialOrbit::ComputeStaticProperties() {
  Touch();
  ComputeOrientation();
  ComputeShape();
  semiMajorAxis_ = Kepler::ComputeSemiMajorAxis(_periapsis, _eccentricity);
  ComputeRate();
}

double CelestialOrbit::VelocityDistance() const {
  if (_eccentricity == 1) return std::cbrt(2.0) * _periapsis;
  return Kepler::ComputeSemiMajorAxis(_periapsis, _eccentricity);
}

bool CelestialOrbit::ComputeDynamicProperties(double M) {
  KeplerResult E = Kepler::ComputeEccentricAnomaly(M, _eccentricity);
  // A failed first solve is passed on as the second result, so one check and one log text cover
  // both. Nothing is stored until both have succeeded, apart from the failing_ flag.
  KeplerResult v = E.ok() ? Kepler::ComputeTrueAnomaly(E.value, _eccentricity) : E;
  if (!v.ok()) {
    if (!failing_) Log(Where(*this) + ": " + Kepler::FailureText(v, M, _eccentricity));
    failing_ = true;
    return false;
  }
  failing_ = false;
  eccentricAnomaly_ = E.value;
  trueAnomaly_ = v.value;
  trueAnomalyDue_ = false;
  radius_ = Kepler::ComputeRadius(semiLatusRectum_, _eccentricity, trueAnomaly_);
  position_ = orientation_ * Kepler::ComputePosition(radius_, trueAnomaly_);
  // The velocity waits for a reader. Nothing the solve stores may change without this flag being
  // set, or velocity() would return the value of an earlier step.
  velocityDue_ = true;
  return true;
}

// The step UpdateSimulation would make, with the solve OrbitSystem made for this frame from the
// orbit's present inputs, and the position from the solve's sine and cosine,
// r (cos v, sin v) = l / (1 - e^2) (cos E - e, sqrt(1 - e^2) sin E), turned by the orientation
// (the images of the plane's axes, taken in double so only the result is rounded).
bool CelestialOrbit::TakePending(const Clock& clock) {
  // Orbits outside the system, or added after the answers were laid out, have no entry and solve
  // for themselves in Step.
  if (systemIndex_ < 0) return false;
  OrbitSystem& system = OrbitSystem::Instance();
  const std::size_t i = static_cast<std::size_t>(systemIndex_);
  if (i >= system.answers_.size()) return false;
  OrbitSystem::Answer& a = system.answers_[i];
  // An answer counts only for this clock, this frame and unchanged inputs. timeScale is compared
  // by value because it is a public field, and writing it does not raise the revision.
  if (!a.ready || system.preparedClock_ != &clock || system.preparedFrame_ != clock.frameCount ||
      a.revision != revision_ || a.timeScale != timeScale || !IsClosed())
    return false;
  // Each answer is used once. A second step in the same frame finds ready false and advances by
  // its own solve.
  a.ready = false;
  ++revision_;
  anomaly_ = a.anomaly;
  failing_ = false;
  eccentricAnomaly_ = a.E;
  sinE_ = a.sinE;
  cosE_ = a.cosE;
  trueAnomalyDue_ = true;
  // With a = 1.667, e = 0.4 and E at 90 degrees, the radius is 1.667, x is -0.667 and z is 1.528;
  // the length of (x, z) is 1.667 again.
  radius_ = ellipseA_ * (1 - _eccentricity * cosE_);
  const double x = ellipseA_ * (cosE_ - _eccentricity), z = ellipseB_ * sinE_;
  position_ = {static_cast<float>(x * periapsisAxis_.x + z * motionAxis_.x),
               static_cast<float>(x * periapsisAxis_.y + z * motionAxis_.y),
               static_cast<float>(x * periapsisAxis_.z + z * motionAxis_.z)};
  velocityDue_ = true;
  return true;
}

void CelestialOrbit::ResetSimulation() {
  double x = meanAnomaly * Kepler::Deg2Rad;
  if (IsClosed()) {
    x += startEpoch * rate_;
    // fmod keeps the sign of its first argument, so one turn is added and the remainder taken
    // again. -90 degrees becomes -1.571, then 4.712; +90 becomes 7.854, then 1.571.
    x = std::fmod(std::fmod(x, Kepler::Tau) + Kepler::Tau, Kepler::Tau);
  }
  anomaly_ = x;
  ++revision_;
}

// Does not ask for a batch pass, so it takes an answer only if one is already waiting for this
// frame.
void CelestialOrbit::UpdateSimulation() { Step(Time::Now()); }

void CelestialOrbit::Step(const Clock& clock) {
  if (TakePending(clock)) {
    if (Node* n = GetNode()) n->SetLocalPosition(position_);
    // The count is checked first because reading trueAnomaly() would force the work that the lazy
    // value puts off.
    if (OnOrbitUpdate.ListenerCount() > 0) OnOrbitUpdate.Invoke(trueAnomaly());
    return;
  }
  // The anomaly is about to change, so an answer made from the old one must not be taken later.
  ++revision_;
  double dt = TicksToSeconds(clock.deltaTime);
  anomaly_ += rate_ * dt * timeScale;
  if (!IsClosed()) {
    double upper = _limits.y * Kepler::Deg2Rad;
    if (anomaly_ > upper) {
      anomaly_ = upper;
      // OnOrbitEnd is therefore raised before the OnOrbitUpdate of the same step, with anomaly_
      // already at the limit but the position still that of the previous step.
      SetSimulate(false);  // the last position is still computed below
    }
  } else if (anomaly_ > Kepler::Tau) {
    // The wrapping must match NextClosedAnomaly, or batched and single steps would drift apart. An
    // anomaly of -0.1 becomes 6.183, and exactly 2 pi is left alone.
    anomaly_ = std::fmod(anomaly_, Kepler::Tau);
  } else if (anomaly_ < 0) {
    anomaly_ = std::fmod(anomaly_, Kepler::Tau) + Kepler::Tau;
  }
  // On failure the anomaly keeps its advance, so the next frame tries a later point of the orbit,
  // and no update event is raised.
  if (!ComputeDynamicProperties(anomaly_)) return;
  if (Node* n = GetNode()) n->SetLocalPosition(position_);
  OnOrbitUpdate.Invoke(trueAnomaly_);
}

void CelestialOrbit::onActivate() {
  OrbitSystem::Instance().Add(this);
  ComputeStaticProperties();
  GetNode()->SetLocalRotation(orientation_);
  if (ComputeDynamicProperties(anomaly_)) GetNode()->SetLocalPosition(position_);
}

void CelestialOrbit::onDeactivate() { OrbitSystem::Instance().Remove(this); }

void CelestialOrbit::onStart() {
  ResetSimulation();
  if (_simulate) OnOrbitStart.Invoke();
}

void CelestialOrbit::onFrame() {
  if (!_simulate) return;
  const Clock& clock = Time::Now();
  // Has to come before Step, which looks for this frame's answer in TakePending.
  if (systemIndex_ >= 0) OrbitSystem::Instance().PrepareFrame(clock);
  Step(clock);
}

// Parameters with cached derived values go through their setters, so loaded values are checked and
// the caches follow. startEpoch, meanAnomaly and timeScale are read where they are used and can be
// plain fields.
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
