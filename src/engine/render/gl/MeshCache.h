// GPU copies of meshes: one vertex array per mesh (positions, normals, texture coordinates,
// colours, triangles), refreshed when the mesh's version moves, freed when the mesh is gone.
// The per-instance attributes (model matrix and tint) read from the renderer's instance buffer
// at an offset chosen per draw.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "platform/render.h"

namespace vel {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  bool hasNormals = false, hasUv = false, hasColors = false;
  std::weak_ptr<const Mesh> mesh;
};

// Floats per instance: the four columns of an affine model matrix, whose bottom row is always
// (0, 0, 0, 1), with the tint's red, green, blue and alpha in place of that row.
inline constexpr int kInstanceFloats = 16;

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of `mesh`, uploaded or refreshed as needed.
  GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // Points the vertex array's instance attributes at `byteOffset` in `instanceBuffer` and sets
  // the constant attributes a mesh without normals, coordinates or colours reads.
  static void BindInstances(const GpuMesh& m, GLuint instanceBuffer, size_t byteOffset);
  // Frees copies of meshes that no longer exist.
  void Sweep();
  // Meshes seen for the first time so far (a changed mesh is uploaded again, not counted).
  std::int64_t Uploads() const { return uploads_; }

 private:
  void Upload(GpuMesh& g, const Mesh& m);
  static void Free(GpuMesh& g);
  std::map<const Mesh*, GpuMesh> meshes_;
  // The interleaved vertices and checked triangles of the mesh being uploaded, reused.
  std::vector<float> vertexData_;
  std::vector<std::uint32_t> indexData_;
  std::int64_t uploads_ = 0;
};

}  // namespace vel
