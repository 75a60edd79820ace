// A flat ring around a body: builds the mesh "Ring Mesh" in the x-z plane between two radii and
// hands it to the MeshRenderer on its node (when the renderer has no mesh of its own yet, at
// creation; or on Generate). Each of `segments` segments is a quad of its own four vertices
// (outer then inner, at the segment's two angles), so the mesh has 4 x segments vertices and
// 6 x segments triangle indices.
#pragma once

#include <memory>
#include <string>

#include "platform/content.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

struct RingMeshResult {
  std::shared_ptr<Mesh> mesh;  // null on failure
  std::string error;           // why, on failure
};

class CelestialRings : public Component {
  VEL_COMPONENT(CelestialRings)
 public:
  float innerRadius = 1;
  float outerRadius = 1.5f;
  int segments = 10;

  // Beyond this many segments the count of vertices would leave the index range a mesh can use;
  // larger requests are cut to it (logged).
  static constexpr int kMaxSegments = 1 << 16;

  // Replaces the renderer's mesh with a new ring of the current fields (radii clamped at 0).
  // False (logged) when the ring cannot be built.
  bool Generate();
  // The ring mesh; fails for segments <= 0 with "Number of segments cannot be less than or equal
  // to 0".
  static RingMeshResult GenerateRingMesh(float innerRadius, float outerRadius, int segments);

  void onCreate() override;
};

}  // namespace vel
