// Orbital mechanics of the game: a body on a Kepler orbit (circle, ellipse, parabola or
// hyperbola) about its parent node, moved frame by frame from its mean anomaly. The main camera
// reads `anomaly()`, writes `timeScale` and switches `SetSimulate`; generators build bodies with
// it.
//
// Hooks: onActivate places the body (rotation to the orbit's orientation, position at the
// current anomaly; the rotation is set only here); onStart rewinds to the start values
// (`meanAnomaly`, `startEpoch`) and raises OnOrbitStart when simulating; onFrame advances the
// anomaly by rate * step * timeScale while simulating. A closed orbit wraps its anomaly into
// [0, 2 pi); an open one stops (OnOrbitEnd) once it passes the upper limit. A step whose solve
// fails leaves the body where it was (one log line per run of failures); the next frame tries
// again.
//
// The solves of the closed orbits of a frame are made together by OrbitSystem; each orbit still
// takes its step in its own onFrame. The true anomaly and velocity of such a step are worked out
// when first read (or before a parameter they depend on changes).
#pragma once

#include <cmath>
#include <cstdint>

#include "game/orbits/CelestialEvent.h"
#include "game/orbits/ISimulation.h"
#include "game/orbits/Kepler.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbit final : public Component, public ISimulation {
  VEL_COMPONENT(CelestialOrbit)

  // What a frame's step reads and writes comes first, next to the component's own fields, so
  // that the batch pass and the step touch a few cache lines of each orbit, not ten.
 public:
  double timeScale = 1;  // speed multiplier (the telescope view uses 1, 5, 25)

 private:
  int systemIndex_ = -1;  // place in OrbitSystem, -1 outside it
  bool _simulate = true;
  bool failing_ = false;                 // the last solve failed (its log line is written once)
  mutable bool trueAnomalyDue_ = false;  // trueAnomaly_ is to be worked out from sinE_, cosE_
  mutable bool velocityDue_ = false;     // velocity_ is to be worked out from the last solve
  double anomaly_ = 0;
  double rate_ = 0;
  double _eccentricity = 0.4;
  std::uint64_t revision_ = 0;  // counts changes of the inputs of a step
  double eccentricAnomaly_ = 0;
  double sinE_ = 0, cosE_ = 0;  // of eccentricAnomaly_, for the lazy true anomaly
  double radius_ = 0;
  // Semi-axes a = l / (1 - e^2) and a sqrt(1 - e^2) of a closed orbit, for the batched step.
  double ellipseA_ = 0, ellipseB_ = 0;
  // The orientation's images of the orbital plane's x and z axes (periapsis, then the direction
  // of motion there), for the batched step.
  Vector3 periapsisAxis_, motionAxis_;
  Vector3 position_;

 public:
  OrbitEvent OnOrbitUpdate;  // after every simulated step, with the true anomaly

  CelestialOrbit();
  CelestialOrbit(const CelestialOrbit& other);
  CelestialOrbit& operator=(const CelestialOrbit&) = delete;
  ~CelestialOrbit() override;

  // Parameters. Setters keep the derived values that depend on them current.
  double periapsis() const { return _periapsis; }
  // Distance in scene units; a negative value is refused (logged) and 0 is used.
  void SetPeriapsis(double value);
  double eccentricity() const { return _eccentricity; }
  // A negative value is refused (logged) and 0 is used.
  void SetEccentricity(double value);
  float argument() const { return _argument; }  // of periapsis, degrees
  void SetArgument(float degrees);
  float longitude() const { return _longitude; }  // of the ascending node, degrees
  void SetLongitude(float degrees);
  float inclination() const { return _inclination; }  // degrees
  void SetInclination(float degrees);
  bool simulate() const { return _simulate; }
  // A change raises OnOrbitStart (true) or OnOrbitEnd (false); setting the same value does nothing.
  void SetSimulate(bool value);
  // Range of mean anomaly in degrees: with the period it gives the mean motion; its upper end
  // stops open orbits.
  Vector2 limits() const { return _limits; }
  void SetLimits(Vector2 degrees);
  double period() const { return _period; }  // seconds to cover `limits`
  void SetPeriod(double seconds);

  double startEpoch = 0;   // seconds of motion already elapsed at start (closed orbits)
  double meanAnomaly = 0;  // mean anomaly at start, degrees

  CelestialEvent<> OnOrbitStart;
  CelestialEvent<> OnOrbitEnd;

  // Derived values, written only by the orbit.
  Quaternion orientation() const { return orientation_; }
  double semiLatusRectum() const { return semiLatusRectum_; }
  double semiMajorAxis() const { return semiMajorAxis_; }
  double rate() const { return rate_; }        // mean motion, radians per second
  double anomaly() const { return anomaly_; }  // current mean anomaly, radians
  double eccentricAnomaly() const { return eccentricAnomaly_; }
  double trueAnomaly() const;  // radians
  double radius() const { return radius_; }
  Vector3 position() const { return position_; }  // in the parent's space
  // d position / dt at time scale 1 (see VelocityDistance).
  Vector3 velocity() const;
  bool IsClosed() const { return _eccentricity < 1; }

  void StartSimulation() override { SetSimulate(true); }
  void StopSimulation() override { SetSimulate(false); }
  // anomaly = meanAnomaly (radians), plus startEpoch * rate wrapped into [0, 2 pi) when closed.
  void ResetSimulation() override;
  // One frame: advance, stop or wrap, solve, move the node, raise OnOrbitUpdate.
  void UpdateSimulation() override;

  void ComputeStaticProperties();
  // Solves for mean anomaly M (radians) and updates the anomalies, radius, position and
  // velocity. Returns false (and logs) when the solve fails; nothing is updated then.
  bool ComputeDynamicProperties(double M);
  // The distance given to Kepler::ComputeVelocity: the semi-major axis of the current
  // periapsis and eccentricity (kept current while a decay changes them), and for a parabola,
  // whose semi-major axis is infinite, cbrt(2) * periapsis. Either way the velocity is the time
  // derivative of the position.
  double VelocityDistance() const;

  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;
  void onFrame() override;

  static void DescribeContent(FieldList<CelestialOrbit>& fields);

 private:
  friend class OrbitSystem;

  void ComputeRate();
  void ComputeOrientation();
  // The semi-latus rectum and the semi-axes from the periapsis and eccentricity.
  void ComputeShape();
  // The mean anomaly one closed-orbit step of dt seconds leads to, wrapped as UpdateSimulation
  // wraps it.
  double NextClosedAnomaly(double dt) const {
    double x = anomaly_ + rate_ * dt * timeScale;
    if (x > Kepler::Tau) return std::fmod(x, Kepler::Tau);
    if (x < 0) return std::fmod(x, Kepler::Tau) + Kepler::Tau;
    return x;
  }
  // UpdateSimulation for the frame of `clock`.
  void Step(const Clock& clock);
  // Takes the solve OrbitSystem made for the frame of `clock` when it was made from the orbit's
  // present inputs.
  bool TakePending(const Clock& clock);
  // Works out the lazy values before a parameter they depend on changes, and voids any pending
  // solve.
  void Touch();

  Quaternion orientation_;
  double _periapsis = 1;
  float _argument = 0;
  float _longitude = 0;
  float _inclination = 0;
  Vector2 _limits{-180, 180};
  double _period = 10;

  double semiLatusRectum_ = 0;
  double semiMajorAxis_ = 0;
  mutable double trueAnomaly_ = 0;
  mutable Vector3 velocity_;
};

}  // namespace vel
