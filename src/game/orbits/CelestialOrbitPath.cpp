// Builds and turns the trailing line of an orbit.
#include "game/orbits/CelestialOrbitPath.h"

#include <algorithm>
#include <cmath>

#include "game/orbits/Kepler.h"
#include "platform/log.h"

namespace vel {

void CelestialOrbitPath::onCreate() {
  line = GetComponent<LineRenderer>();
  if (!line) line = GetNode()->AddComponent<LineRenderer>();
  // An orbit linked in the scene wins over one on the same node.
  if (!orbit) orbit = GetComponent<CelestialOrbit>();
}

void CelestialOrbitPath::onActivate() {
  // Cleared first, so after any early return below onFrame leaves the line alone.
  created = false;
  LineRenderer* l = line.Get();
  if (!l) return;
  // Rebuild writes positions already mapped through the parent's matrix, so the renderer must not
  // apply the node's transform again.
  l->useWorldSpace = true;
  CelestialOrbit* o = orbit.Get();
  if (!o) {
    l->SetPositionCount(0);
    return;
  }
  // Also guards the division by segments and the cast to an unsigned count below.
  if (segments < 1) {
    Log("CelestialOrbitPath '" + GetNode()->Path() + "': segments is " + std::to_string(segments) +
        "; a line needs at least 1, so none is drawn. Set segments to 1 or more.");
    l->SetPositionCount(0);
    return;
  }
  Node* parent = GetNode()->Parent();
  matrix = parent ? parent->LocalToWorld() : Matrix4x4::Identity();

  double e = o->eccentricity();
  double from = o->limits().x * Kepler::Deg2Rad;
  double to = o->limits().y * Kepler::Deg2Rad;
  KeplerResult Efrom = Kepler::ComputeEccentricAnomaly(from, e);
  // A failed first solve is carried into the second result, so the check below needs to look at
  // one result per limit.
  KeplerResult vFrom = Efrom.ok() ? Kepler::ComputeTrueAnomaly(Efrom.value, e) : Efrom;
  KeplerResult Eto = Kepler::ComputeEccentricAnomaly(to, e);
  KeplerResult vTo = Eto.ok() ? Kepler::ComputeTrueAnomaly(Eto.value, e) : Eto;
  if (!vFrom.ok() || !vTo.ok()) {
    Log("CelestialOrbitPath '" + GetNode()->Path() + "': no line, the orbit's limits cannot be " +
        "solved: " +
        (vFrom.ok() ? Kepler::FailureText(vTo, to, e) : Kepler::FailureText(vFrom, from, e)));
    l->SetPositionCount(0);
    return;
  }
  // `upper` takes the angle of the first limit and `lower` that of the second. With limits of -180
  // and 180 and 50 segments, the step is -2 pi / 50, about -0.126, and vertex 0 lies at +180
  // degrees.
  upper = vFrom.value;
  lower = vTo.value;
  step = (upper - lower) / segments;

  size_t count = static_cast<size_t>(segments) + 1;
  l->SetPositionCount(static_cast<int>(count));
  cosNu_.resize(count);
  sinNu_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    double nu = lower + step * static_cast<double>(i);
    cosNu_[i] = std::cos(nu);
    sinNu_[i] = std::sin(nu);
  }
  // The same spin that onFrame gives at anomaly 0.
  Rebuild(Quaternion::Euler(0, 180, 0));
  created = true;
}

void CelestialOrbitPath::onFrame() {
  if (!created) return;
  CelestialOrbit* o = orbit.Get();
  if (!o || !line) return;
  float degrees = static_cast<float>(o->anomaly()) * Mathf::Rad2Deg;
  // Vertex 0 lies at 180 degrees with the default limits, so the spin makes up the difference to
  // the body. At an anomaly of 90 degrees the spin is 90 and vertex 0 moves from 180 to 90.
  Rebuild(Quaternion::Euler(0, 180.0f - degrees, 0));
}

// Callers check that both the orbit and the line exist, because they are dereferenced here
// untested.
void CelestialOrbitPath::Rebuild(Quaternion spin) {
  const CelestialOrbit& o = *orbit.Get();
  // matrix * rotation as one map of the orbital plane: where its x and z axes and its origin go.
  Quaternion rotation = o.orientation() * spin;
  // MultiplyVector leaves out the translation, which is added once per vertex through `origin`.
  Vector3 xAxis = matrix.MultiplyVector(rotation * Vector3::Right());
  Vector3 zAxis = matrix.MultiplyVector(rotation * Vector3::Forward());
  Vector3 origin = matrix.MultiplyPoint3x4(Vector3::Zero());
  double l = o.semiLatusRectum();
  double e = o.eccentricity();
  std::vector<Vector3>& positions = line->positions;
  // The renderer's list is public and may have been resized since activation, so the smaller size
  // bounds the loop.
  size_t count = std::min(positions.size(), cosNu_.size());
  for (size_t i = 0; i < count; ++i) {
    // Kepler::ComputeRadius and ComputePosition, with the cached cos and sin of the anomaly.
    r = l / (1 + e * cosNu_[i]);
    float x = static_cast<float>(r * cosNu_[i]);
    float z = static_cast<float>(r * sinNu_[i]);
    positions[i] = origin + xAxis * x + zAxis * z;
  }
}

VEL_REGISTER_COMPONENT(CelestialOrbitPath, [](auto& f) {
  f.Add("orbit", &CelestialOrbitPath::orbit);
  f.Add("segments", &CelestialOrbitPath::segments);
});

}  // namespace vel
