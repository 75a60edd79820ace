// Builds ring meshes for ringed bodies.
#include "game/generators/CelestialRings.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace vel {

// Builds a flat annulus out of separate quads and installs it on the node's MeshRenderer. At
// creation, onCreate calls Generate only if there is no renderer or nothing for it to draw.
// Generate clamps the radii, makes sure a renderer exists and passes the fields to the static
// GenerateRingMesh. That function touches no component state and reports failure through a null
// mesh with the reason in error.
RingMeshResult CelestialRings::GenerateRingMesh(float ri, float ro, int segments) {
  RingMeshResult out;
  if (segments <= 0) {
    out.error = "Number of segments cannot be less than or equal to 0";
    return out;
  }
  if (segments > kMaxSegments) {
    Log("CelestialRings: " + std::to_string(segments) + " segments asked for, " +
        std::to_string(kMaxSegments) + " built (the most a ring mesh holds).");
    segments = kMaxSegments;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Ring Mesh";
  size_t n = static_cast<size_t>(segments);
  mesh->vertices.reserve(4 * n);
  mesh->uv.reserve(4 * n);
  mesh->triangles.reserve(6 * n);
  const float pi = 3.1415927f;
  for (size_t k = 0; k < n; ++k) {
    float a0 = 2 * pi * static_cast<float>(k) / static_cast<float>(segments);
    // For the last segment k + 1 equals segments, so the angle reaches a full turn and the ring
    // closes: with 10 segments, k = 9 spans 1.8 pi to 2 pi.
    float a1 = 2 * pi * static_cast<float>(k + 1) / static_cast<float>(segments);
    float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    auto base = static_cast<std::uint32_t>(4 * k);
    mesh->vertices.push_back({ro * c0, 0, ro * s0});
    mesh->vertices.push_back({ro * c1, 0, ro * s1});
    mesh->vertices.push_back({ri * c0, 0, ri * s0});
    mesh->vertices.push_back({ri * c1, 0, ri * s1});
    mesh->uv.push_back({1, 0});
    mesh->uv.push_back({1, 1});
    mesh->uv.push_back({0, 0});
    mesh->uv.push_back({0, 1});
    // Both triangles share the edge base + 1 to base + 2 and wind the same way, so the quad faces
    // one side; segment 1 (base 4) gives 6, 5, 4, 5, 6, 7.
    for (std::uint32_t i : {base + 2, base + 1, base + 0, base + 1, base + 2, base + 3})
      mesh->triangles.push_back(i);
  }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  out.mesh = std::move(mesh);
  return out;
}

bool CelestialRings::Generate() {
  // The clamped radii are written back to the fields, so a negative value is lost after the first
  // call.
  innerRadius = std::max(innerRadius, 0.0f);
  outerRadius = std::max(outerRadius, 0.0f);
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = GetNode()->AddComponent<MeshRenderer>();
  RingMeshResult ring = GenerateRingMesh(innerRadius, outerRadius, segments);
  // On failure the renderer keeps the mesh it had, though it may have just been added.
  if (!ring.mesh) {
    Log("CelestialRings '" + GetNode()->Path() + "': no ring: " + ring.error);
    return false;
  }
  renderer->mesh = std::move(ring.mesh);
  return true;
}

void CelestialRings::onCreate() {
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || !renderer->DrawnMesh()) Generate();
}

VEL_REGISTER_COMPONENT(CelestialRings, [](auto& f) {
  f.Add("innerRadius", &CelestialRings::innerRadius);
  f.Add("outerRadius", &CelestialRings::outerRadius);
  f.Add("segments", &CelestialRings::segments);
});

}  // namespace vel
