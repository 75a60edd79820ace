// TunnelMesh: a tube seen from inside.
#include "game/galaxy/TunnelMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/content.h"
#include "platform/render.h"

namespace vel {

// Builds the tube's geometry in code and hands it to the MeshRenderer on the same node. The work
// happens once, in onCreate, from the registered sizes, so changing a size later leaves the mesh
// as it is.
VEL_REGISTER_COMPONENT(TunnelMesh, [](auto& f) {
  f.Add("radius", &TunnelMesh::radius);
  f.Add("length", &TunnelMesh::length);
  f.Add("segments", &TunnelMesh::segments);
  f.Add("rings", &TunnelMesh::rings);
});

void TunnelMesh::onCreate() {
  auto* renderer = GetComponent<MeshRenderer>();
  // Fewer than three segments enclose no tube, and zero rings would divide by zero below.
  if (!renderer || segments < 3 || rings < 1) return;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Tunnel";
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      // The last vertex of a ring repeats the first one's position, so u can end at 1 instead of
      // running back to 0 across the seam.
      float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
      float z = length * static_cast<float>(r) / static_cast<float>(rings);
      mesh->vertices.push_back({std::cos(a) * radius, std::sin(a) * radius, z});
      mesh->normals.push_back({-std::cos(a), -std::sin(a), 0});
      mesh->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(r) / static_cast<float>(rings)});
      // Fades in over its first two rings (no hard rim where it begins) and out toward the far
      // end.
      float along = static_cast<float>(r) / static_cast<float>(rings);
      // With 12 rings, ring 1 gets 0.5 * 11/12, about 0.46, and ring 12 gets 0.
      float fade = std::min(1.0f, static_cast<float>(r) * 0.5f) * (1.0f - along);
      mesh->colors.push_back({1, 1, 1, fade});
    }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t i = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // Both triangles wind toward the axis, matching the inward normals.
      mesh->triangles.insert(mesh->triangles.end(),
                             {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  mesh->MarkChanged();
  renderer->mesh = mesh;
}

}  // namespace vel
