// MeshCache: interleaved vertex upload and the instance attribute layout.
#include "engine/render/gl/MeshCache.h"

#include <vector>

#include "engine/render/gl/VertexLayout.h"

namespace vel {

namespace {
constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4
constexpr VertexLayout kMeshVertex{kVertexFloats, 0, {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}}};
// The model matrix's four columns, each with one of the tint's channels as its fourth float.
constexpr VertexLayout kMeshInstance{
    kInstanceFloats, 1, {{4, 4, 0}, {5, 4, 4}, {6, 4, 8}, {7, 4, 12}}};
}  // namespace

MeshCache::~MeshCache() {
  for (auto& [p, g] : meshes_) Free(g);
}

void MeshCache::Free(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  g = {};
}

void MeshCache::Upload(GpuMesh& g, const Mesh& m) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  size_t n = m.vertices.size();
  // An array counts only with exactly one entry per vertex; otherwise the default below is used
  // for the whole mesh.
  g.hasNormals = m.normals.size() == n;
  g.hasUv = m.uv.size() == n;
  g.hasColors = m.colors.size() == n;
  std::vector<float>& data = vertexData_;
  data.resize(n * kVertexFloats);
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * kVertexFloats];
    Vector3 p = m.vertices[i];
    Vector3 nn = g.hasNormals ? m.normals[i] : Vector3::Back();
    Vector2 uv = g.hasUv ? m.uv[i] : Vector2{};
    Color c = g.hasColors ? m.colors[i] : Color::White();
    float v[kVertexFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(v, v + kVertexFloats, d);
  }
  // Indices outside the vertices would read past the buffer: drop those triangles.
  std::vector<std::uint32_t>& idx = indexData_;
  idx.clear();
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
    if (m.triangles[t] < n && m.triangles[t + 1] < n && m.triangles[t + 2] < n)
      idx.insert(idx.end(), {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]});
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so it must be made while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
               GL_STATIC_DRAW);
  kMeshVertex.Apply();
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(idx.size());
  g.version = m.Version();
}

// mesh must not be null, as its version is read below.
GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  if (g.mesh.lock() != mesh) {
    // A new mesh, or another one at the address of a freed one.
    if (g.vao) Free(g);
    g.mesh = mesh;
    ++uploads_;
  }
  if (g.version != mesh->Version() || !g.vao) Upload(g, *mesh);
  return g;
}

// The mesh argument is not used, so the mesh's vertex array must already be bound for the
// attributes to land in it.
void MeshCache::BindInstances(const GpuMesh&, GLuint instanceBuffer, size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  kMeshInstance.Apply(byteOffset);
}

void MeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vel
