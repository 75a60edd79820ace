// A body spinning about a tilted axis (right ascension and declination) once per `period`.
// onActivate sets the node's rotation from the current angle, onStart rewinds to `meanAngle` plus
// `startEpoch` of spin, and every simulated frame turns it by rate * step * timeScale, keeping the
// angle in [0, 2 pi).
#pragma once

#include "game/orbits/ISimulation.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class CelestialRotation : public Component, public ISimulation {
  VEL_COMPONENT(CelestialRotation)
 public:
  CelestialRotation();

  float rightAscension() const { return _rightAscension; }  // of the axis, degrees
  void SetRightAscension(float degrees);
  float declination() const { return _declination; }  // of the axis, degrees
  void SetDeclination(float degrees);
  double period() const { return _period; }  // seconds per turn
  void SetPeriod(double seconds);

  bool simulate = true;
  float meanAngle = 0;  // spin angle at start, degrees
  double timeScale = 1;
  double startEpoch = 0;  // seconds of spin already elapsed at start

  Quaternion axis() const { return axis_; }
  double rate() const { return rate_; }    // radians per second
  double angle() const { return angle_; }  // radians
  Quaternion rotation() const { return rotation_; }

  void StartSimulation() override { simulate = true; }
  void StopSimulation() override { simulate = false; }
  void ResetSimulation() override;
  void UpdateSimulation() override;

  void ComputeStaticProperties();
  // rotation = axis turned by `angle` radians about its pole.
  void ComputeDynamicProperties(double angle);

  void onActivate() override;
  void onStart() override;
  void onFrame() override;

  static void DescribeContent(FieldList<CelestialRotation>& fields);

 private:
  float _rightAscension = 0;
  float _declination = 0;
  double _period = 10;

  Quaternion axis_;
  double rate_ = 0;
  double angle_ = 0;
  Quaternion rotation_;
};

}  // namespace vel
