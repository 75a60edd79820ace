// Mesh data and the built-in shapes. Convex shapes are wound by checking each triangle against the
// centre, so every face is clockwise seen from outside (the renderer culls the other side).
#include <algorithm>
#include <map>

#include "platform/render.h"

namespace vel {

namespace {
// Flips triangles of a shape around the origin so each faces away from it.
void WindOutward(Mesh& m) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
            c = m.vertices[m.triangles[t + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    // a + b + c is three times the triangle's centre, and only the sign of the product counts:
    // negative means the normal points towards the origin, and swapping two corners turns it
    // round. This needs the origin inside the shape.
    if (Vector3::Dot(n, a + b + c) < 0) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
  }
}
}  // namespace

// Call this after changing the mesh data: the new version makes MeshCache upload again, and the
// bounds are worked out anew as centre and half size. With x running from -1 to 3 the centre is 1
// and the half size 2.
void Mesh::MarkChanged() {
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Leaves version_ alone, so MarkChanged has to follow for the new normals to reach the GPU copy.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::uint32_t i = triangles[t], j = triangles[t + 1], k = triangles[t + 2];
    if (i >= vertices.size() || j >= vertices.size() || k >= vertices.size()) continue;
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in a shared vertex's normal.
    Vector3 n = Vector3::Cross(vertices[j] - vertices[i], vertices[k] - vertices[i]);
    normals[i] += n;
    normals[j] += n;
    normals[k] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
}

std::shared_ptr<Mesh> Mesh::MakeSphere(int segments, int rings, float radius) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = v * Mathf::PI;
    // The extra column repeats the positions of the first with u = 1, so the texture does not run
    // backwards across the seam. 32 segments and 20 rings give 33 * 21 = 693 vertices.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float az = u * 2.0f * Mathf::PI;
      Vector3 n{std::sin(polar) * std::cos(az), -std::cos(polar), std::sin(polar) * std::sin(az)};
      m->vertices.push_back(n * radius);
      m->normals.push_back(n);
      m->uv.push_back({u, v});
    }
  }
  auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // The vertices of the first and last row all sit at a pole, so one of the two triangles
      // there would have no area and is skipped. 32 segments and 20 rings leave 32 * 38 = 1216
      // triangles.
      if (r > 0) m->triangles.insert(m->triangles.end(), {at(r, s), at(r + 1, s), at(r, s + 1)});
      if (r < rings - 1)
        m->triangles.insert(m->triangles.end(), {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
    }
  WindOutward(*m);
  m->MarkChanged();
  return m;
}

// Starts from an icosahedron built on the golden ratio t and splits each triangle in four per
// subdivision, at most five times: 20 triangles become 80, then 320, up to 20480.
std::shared_ptr<Mesh> Mesh::MakeIcosphere(int subdivisions, float radius) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::uint32_t> tri = {0, 11, 5, 0, 5,  1,  0,  1,  7,  0,  7, 10, 0, 10, 11,
                                    1, 5,  9, 5, 11, 4,  11, 10, 2,  10, 7, 6,  7, 1,  8,
                                    3, 9,  4, 3, 4,  2,  3,  2,  6,  3,  6, 8,  3, 8,  9,
                                    4, 9,  5, 2, 4,  11, 6,  2,  10, 8,  6, 7,  9, 8,  1};
  for (auto& p : v) p = p.Normalized();
  for (int s = 0; s < std::clamp(subdivisions, 0, 5); ++s) {
    // Neighbouring triangles share an edge, so its midpoint is stored under the ordered pair of
    // corners and made once per level instead of twice.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mid;
    auto middle = [&](std::uint32_t a, std::uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(((v[a] + v[b]) * 0.5f).Normalized());
      return mid[key] = static_cast<std::uint32_t>(v.size() - 1);
    };
    std::vector<std::uint32_t> next;
    for (size_t i = 0; i < tri.size(); i += 3) {
      std::uint32_t a = tri[i], b = tri[i + 1], c = tri[i + 2];
      std::uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    tri = std::move(next);
  }
  auto m = std::make_shared<Mesh>();
  m->name = "Icosphere";
  for (auto& p : v) {
    m->vertices.push_back(p * radius);
    m->normals.push_back(p);
    m->uv.push_back({0.5f + std::atan2(p.z, p.x) / (2 * Mathf::PI), 0.5f + p.y * 0.5f});
  }
  m->triangles = std::move(tri);
  WindOutward(*m);
  m->MarkChanged();
  return m;
}

// Wound by hand to face Back: WindOutward cannot help, as the quad's plane goes through the origin
// and its dot products are zero.
std::shared_ptr<Mesh> Mesh::MakeQuad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  m->vertices = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  m->normals.assign(4, Vector3::Back());
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->MarkChanged();
  return m;
}

// Faces do not share vertices, which gives 24 of them, because a corner needs a different normal
// for each face it touches.
std::shared_ptr<Mesh> Mesh::MakeCube(float edge) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cube";
  float h = edge * 0.5f;
  const Vector3 axes[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                           Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
  for (const Vector3& n : axes) {
    // Two directions across the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
    // On the top and bottom faces u is Right, because Up is parallel to their normal and would
    // make this product zero.
    Vector3 w = Vector3::Cross(n, u);
    auto base = static_cast<std::uint32_t>(m->vertices.size());
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (auto& c : corners) {
      m->vertices.push_back((n + u * c[0] + w * c[1]) * h);
      m->normals.push_back(n);
      m->uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
    }
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  WindOutward(*m);
  m->MarkChanged();
  return m;
}

// The first call builds all four shapes, whichever is asked for. Names must match exactly, and an
// unknown one gives nullptr.
std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view shape) {
  // Built once on first use and never changed afterwards.
  static const std::shared_ptr<const Mesh> sphere = MakeSphere(32, 20);
  static const std::shared_ptr<const Mesh> ico = MakeIcosphere(1);
  static const std::shared_ptr<const Mesh> quad = MakeQuad();
  static const std::shared_ptr<const Mesh> cube = MakeCube();
  if (shape == "Sphere") return sphere;
  if (shape == "Icosphere") return ico;
  if (shape == "Quad") return quad;
  if (shape == "Cube") return cube;
  return nullptr;
}

}  // namespace vel
