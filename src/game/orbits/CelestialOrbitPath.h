// The trailing line of an orbit: `segments` + 1 world-space vertices on the orbit's conic, spread
// evenly in true anomaly over its `limits` (from the upper end down), and every frame turned about
// the focus by the mean anomaly so that vertex 0 sits at the body and the line trails one lap
// behind it. That is exact on a circle; an elliptical line keeps its shape and turns with the
// body. The parent's transform is captured when the path activates. The line is drawn by the
// LineRenderer on the same node (added when the node has none), in world space.
#pragma once

#include <vector>

#include "game/orbits/CelestialOrbit.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbitPath : public Component {
  VEL_COMPONENT(CelestialOrbitPath)
 public:
  Ref<CelestialOrbit> orbit;  // linked in the scene, else the orbit on the same node
  int segments = 50;
  // `segments` + 1 positions once activated with an orbit; none without one.
  Ref<LineRenderer> line;

  // Working state, set at activation: true anomalies run from `lower` by `step` per vertex to
  // `upper`; `r` is the radius of the last vertex computed; `matrix` the parent's transform.
  double step = 0;
  double lower = 0;
  double upper = 0;
  double r = 0;
  Matrix4x4 matrix;
  bool created = false;

  void onCreate() override;
  void onActivate() override;
  void onFrame() override;

 private:
  // Recomputes every vertex with the orbit's current shape and orientation, turned by `spin`.
  void Rebuild(Quaternion spin);

  // cos and sin of each vertex's true anomaly (fixed between activations), so a frame's rebuild
  // needs no trigonometry.
  std::vector<double> cosNu_;
  std::vector<double> sinNu_;
};

}  // namespace vel
