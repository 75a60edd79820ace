// Shattered and whole models of every body layer.
#include "game/models/ModelFactory.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "game/models/BodyPainter.h"
#include "game/progress/GameData.h"
#include "platform/resources.h"

namespace vel {

namespace {

// Builds the models of a body's layers from its look, in one of two forms chosen by Build. The
// shattered form lays hexagonal pieces over a sphere or a ring and returns them switched off, root
// and pieces alike, to be shown one by one. The whole form is a single textured sphere, with a
// separate ring mesh where the layer is a ring. Both take radii, ring tilt and colours from the
// same BodyLook and BodyPainter calls, so one form can replace the other in place. The caller owns
// the returned root.
constexpr float kGolden = 2.39996323f;  // the golden angle, radians

// One material serves the whole layer; what differs between pieces is the colour on each renderer.
std::shared_ptr<Material> PieceMaterial(const BodyLook& look) {
  auto m = std::make_shared<Material>(look.IsStar() ? "Unlit" : "Lit");
  m->SetMainColor(Color::White());
  return m;
}

// Flips triangles whose winding does not face away from `inside`.
void WindAway(Mesh& m, Vector3 inside, bool perTriangleNormal) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
            c = m.vertices[m.triangles[t + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The ring lies in a plane through its own centre, where the direction away from `inside`
    // cannot tell top from bottom, so its normals decide instead. The swap leaves the first vertex
    // alone, whose normal stands for the whole triangle.
    Vector3 out = perTriangleNormal ? m.normals[m.triangles[t]] : (a + b + c) * (1.0f / 3) - inside;
    // Clockwise seen from the front in the left-handed frame: the cross product of the edges
    // points out of the front face.
    if (Vector3::Dot(n, out) < 0) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
  }
}

Quaternion Outward(Vector3 dir) {
  // An up vector parallel to the direction leaves the rotation undefined, so directions within
  // about 8 degrees of a pole use another axis.
  Vector3 up = std::abs(dir.y) > 0.99f ? Vector3::Right() : Vector3::Up();
  return Quaternion::LookRotation(dir, up);
}

// Positions of `count` ring pieces in rows across the annulus, and the rim that covers each cell.
std::vector<Vector3> RingLayout(const BodyLook& look, int count, float& rim) {
  // The cell is the side of a square holding one piece's share of the area, and it sets the number
  // of rows. With radii 1.35 to 2.25 and 100 pieces the cell is about 0.32, so the width of 0.9
  // takes 3 rows.
  float ri = look.RingInner(), ro = look.RingOuter();
  float area = Mathf::PI * (ro * ro - ri * ri);
  float cell = std::sqrt(area / static_cast<float>(std::max(count, 1)));
  int rows = std::max(1, static_cast<int>(std::lround((ro - ri) / cell)));
  std::vector<float> radii(static_cast<size_t>(rows));
  float total = 0;
  for (int j = 0; j < rows; ++j) {
    radii[static_cast<size_t>(j)] = ri + (static_cast<float>(j) + 0.5f) * (ro - ri) / rows;
    total += radii[static_cast<size_t>(j)];
  }
  // Pieces per row in proportion to the row's length; the remainder to the largest fractions.
  std::vector<int> perRow(static_cast<size_t>(rows));
  std::vector<std::pair<float, int>> rest;
  int given = 0;
  for (int j = 0; j < rows; ++j) {
    // Rounded down first. In that example the rows at 1.5, 1.8 and 2.1 want 27.8, 33.3 and 38.9,
    // get 27, 33 and 38, and the 2 left over go to the third and first rows, which makes exactly
    // 100.
    float want = static_cast<float>(count) * radii[static_cast<size_t>(j)] / total;
    perRow[static_cast<size_t>(j)] = static_cast<int>(want);
    given += perRow[static_cast<size_t>(j)];
    rest.emplace_back(want - std::floor(want), j);
  }
  std::sort(rest.begin(), rest.end(), [](auto& x, auto& y) { return x.first > y.first; });
  for (int k = 0; given < count; ++k, ++given)
    ++perRow[static_cast<size_t>(rest[static_cast<size_t>(k % rows)].second)];
  float rowWidth = (ro - ri) / static_cast<float>(rows);
  float widest = 0;
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(count));
  for (int j = 0; j < rows; ++j) {
    int n = perRow[static_cast<size_t>(j)];
    float r = radii[static_cast<size_t>(j)];
    // A row can end up empty when pieces are few; the spacing below would divide by zero.
    if (n <= 0) continue;
    // The widest spacing of all rows counts, because one mesh of one size is used for the whole
    // ring.
    widest = std::max(widest, 2 * Mathf::PI * r / static_cast<float>(n));
    // Shifts each row a little, so that gaps between pieces do not line up across the ring.
    float offset = static_cast<float>(j) * 0.37f;
    for (int i = 0; i < n; ++i) {
      float a = offset + 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
  }
  // A hexagon whose inner circle holds the cell's half diagonal.
  rim = std::sqrt(widest * widest + rowWidth * rowWidth) * 0.5f / 0.866f * 1.05f;
  return out;
}

}  // namespace

// Spreads points evenly: equal steps in height cut a sphere into bands of equal area, and the
// golden angle keeps neighbours from lining up. The half step stays off the poles, so 4 points
// have heights 0.75, 0.25, -0.25 and -0.75. A count of 0 or less gives an empty list.
std::vector<Vector3> ModelFactory::FibonacciDirections(int count) {
  std::vector<Vector3> dirs;
  dirs.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float phi = kGolden * static_cast<float>(i);
    dirs.push_back({r * std::cos(phi), y, r * std::sin(phi)});
  }
  return dirs;
}

std::vector<Vector3> ModelFactory::ScatteredOrder(const std::vector<Vector3>& dirs) {
  // A shuffle of our own over a fixed-seed generator (std::shuffle differs between standard
  // libraries), so a path gives the same model everywhere.
  std::vector<Vector3> out = dirs;
  std::mt19937 random(static_cast<std::uint32_t>(out.size()) * 2654435761u);
  for (size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[random() % i]);
  return out;
}

// The sphere's area 4 pi r^2 shared by `count` discs gives each a radius of r * sqrt(4 / count):
// 100 pieces on radius 1 give 0.2, widened to 0.31. Pieces therefore overlap rather than leave
// gaps.
float ModelFactory::PieceRim(int count, float radius) {
  // A disc of the mean cell's area, widened so the hexagon's inner circle reaches the farthest
  // corner of the lattice's cells.
  float disc = radius * std::sqrt(4.0f / static_cast<float>(std::max(count, 1)));
  return disc * 1.55f;
}

// The piece faces +z, which Outward turns away from the body's centre. `sag` lowers the rim to
// follow the sphere, `depth` puts the lower tip beneath the shell, and `curvature` is the shell's
// radius, or 0 for a flat piece.
std::shared_ptr<Mesh> ModelFactory::PieceMesh(float rim, float sag, float height, float depth,
                                              float curvature) {
  auto m = std::make_shared<Mesh>();
  m->name = "Piece";
  // Top: apex 0, rim 1..6. Bottom: apex 7, rim 8..13.
  m->vertices.push_back({0, 0, height});
  m->normals.push_back({0, 0, 1});
  for (int k = 0; k < 6; ++k) {
    float a = static_cast<float>(k) * Mathf::PI / 3.0f;
    Vector3 p{rim * std::cos(a), rim * std::sin(a), -sag};
    m->vertices.push_back(p);
    // Normals bend around the shell, so neighbouring pieces shade as one smooth body.
    m->normals.push_back(curvature > 0 ? (p + Vector3{0, 0, curvature}).Normalized()
                                       : Vector3{0, 0, 1});
  }
  m->vertices.push_back({0, 0, -depth});
  m->normals.push_back({0, 0, -1});
  for (int k = 0; k < 6; ++k) {
    // The rim is stored a second time, so the underside can have its own normals and a hard edge.
    m->vertices.push_back(m->vertices[static_cast<size_t>(1 + k)]);
    m->normals.push_back({0, 0, -1});
  }
  for (std::uint32_t k = 0; k < 6; ++k) {
    std::uint32_t n = (k + 1) % 6;
    m->triangles.insert(m->triangles.end(), {0, 1 + k, 1 + n});
    m->triangles.insert(m->triangles.end(), {7, 8 + n, 8 + k});
  }
  // Sets the winding of both halves from the normals, so the index order above need not be right
  // by itself.
  WindAway(*m, {0, 0, 0}, true);
  m->MarkChanged();
  return m;
}

// Entry 0 of the table is the glow stage, so valid layers run from 1 to the last index. Others
// count 0, and BuildShattered then returns a root without pieces. For twin and triple suns the
// entry is shared out among the parts.
int ModelFactory::PieceCount(const ModelPath& p) {
  auto table = GameData::GetPlanetPiecesIn(p.galaxy, p.slot);
  if (p.layer < 1 || p.layer >= static_cast<int>(table.size())) return 0;
  int parts = ModelPath::PartsOf(p.galaxy, p.slot);
  return ModelPath::PartPieces(table[static_cast<size_t>(p.layer)], parts, p.part);
}

std::unique_ptr<Node> ModelFactory::Build(const ModelPath& p) {
  return p.shattered ? BuildShattered(p) : BuildWhole(p);
}

std::unique_ptr<Node> ModelFactory::BuildShattered(const ModelPath& p) {
  BodyLook look = BodyLook::For(p.galaxy, p.slot, p.part);
  int count = PieceCount(p);
  auto root = std::make_unique<Node>("Layer" + std::to_string(p.layer) + "_shatter");
  root->SetActive(false);
  auto material = PieceMaterial(look);
  bool ring = look.ring && p.layer == look.layers && look.layers > 1;
  std::vector<Vector3> homes;
  std::vector<Quaternion> turns;
  std::vector<Color> colors;
  std::shared_ptr<Mesh> mesh;
  if (ring) {
    float rim = 0;
    std::vector<Vector3> flat = RingLayout(look, count, rim);
    Quaternion tilt = Quaternion::Euler(BodyLook::kRingTilt, 0, 0);
    float ri = look.RingInner(), ro = look.RingOuter();
    for (Vector3 q : flat) {
      homes.push_back(tilt * q);
      turns.push_back(tilt * Quaternion::Euler(-90, 0, 0));
      float t = (q.Magnitude() - ri) / (ro - ri);
      colors.push_back(BodyPainter::RingColorAt(look, t, std::atan2(q.z, q.x)));
    }
    mesh = PieceMesh(rim, 0, rim * 0.12f, rim * 0.12f, 0);
  } else {
    float r = look.ShellRadius(p.layer);
    float rim = PieceRim(count, r);
    float sag = r - std::sqrt(std::max(0.0f, r * r - rim * rim));
    std::vector<Vector3> dirs = FibonacciDirections(count);
    // A star's pieces come in scattered over its whole shell, matter gathering round its core;
    // a planet's fill it from one pole, a crust spreading.
    if (look.IsStar()) dirs = ScatteredOrder(dirs);
    for (Vector3 d : dirs) {
      homes.push_back(d * r);
      Quaternion turn = Outward(d);
      turns.push_back(turn);
      // The piece's colour is its cell's mean (the centre and three points half-way to its rim),
      // so patterns finer than a piece (a giant's thin bands) do not alias into a checkerboard.
      Color sum = BodyPainter::ColorAt(look, p.layer, d);
      for (int k = 0; k < 3; ++k) {
        float a = static_cast<float>(k) * 2.0944f;
        Vector3 off = turn * Vector3{std::cos(a), std::sin(a), 0} * (rim * 0.5f / r);
        Color c = BodyPainter::ColorAt(look, p.layer, (d + off).Normalized());
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      }
      colors.push_back({sum.r / 4, sum.g / 4, sum.b / 4, 1});
    }
    mesh = PieceMesh(rim, sag, rim * 0.1f, rim * 0.6f, r);
  }
  for (size_t i = 0; i < homes.size(); ++i) {
    Node* piece = Node::Create("Piece" + std::to_string(i), root.get());
    piece->layer = root->layer;
    piece->SetActive(false);
    piece->SetLocalPosition(homes[i]);
    piece->SetLocalRotation(turns[i]);
    auto* r = piece->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    r->color = colors[i];
  }
  return root;
}

std::unique_ptr<Node> ModelFactory::BuildWhole(const ModelPath& p) {
  BodyLook look = BodyLook::For(p.galaxy, p.slot, p.part);
  auto root = std::make_unique<Node>("Layer" + std::to_string(p.layer));
  bool withRing = look.ring && p.layer == look.layers && look.layers > 1;
  ModelPath shell = p;
  shell.layer = withRing ? look.ShellLayers() : p.layer;
  float r = look.ShellRadius(shell.layer);
  auto material = std::make_shared<Material>(look.IsStar() ? "Unlit" : "Lit");
  material->SetTexture("_MainTex", shell.TexturePath());
  // Painted in the background from now, so it is ready (or nearly) by the first draw.
  Resources::Prefetch(shell.TexturePath(), AssetKind::Picture);
  auto* body = root->AddComponent<MeshRenderer>();
  body->mesh = Mesh::MakeSphere(36, 18, r);
  body->sharedMaterial = material;
  if (withRing) {
    Node* ringNode = Node::Create("Ring", root.get());
    ringNode->SetLocalRotation(Quaternion::Euler(BodyLook::kRingTilt, 0, 0));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Ring";
    const int segments = 96, rows = 3;
    float ri = look.RingInner(), ro = look.RingOuter();
    for (int side = 0; side < 2; ++side) {
      auto base = static_cast<std::uint32_t>(mesh->vertices.size());
      for (int j = 0; j <= rows; ++j)
        for (int s = 0; s <= segments; ++s) {
          float t = static_cast<float>(j) / rows;
          float a = 2 * Mathf::PI * static_cast<float>(s) / segments;
          float rr = ri + (ro - ri) * t;
          mesh->vertices.push_back({rr * std::cos(a), 0, rr * std::sin(a)});
          mesh->normals.push_back({0, side == 0 ? 1.0f : -1.0f, 0});
          mesh->uv.push_back({0.5f, 0.5f});
          mesh->colors.push_back(BodyPainter::RingColorAt(look, std::clamp(t, 0.02f, 0.98f), a));
        }
      auto at = [&](int j, int s) {
        return base + static_cast<std::uint32_t>(j * (segments + 1) + s);
      };
      for (int j = 0; j < rows; ++j)
        for (int s = 0; s < segments; ++s)
          mesh->triangles.insert(
              mesh->triangles.end(),
              {at(j, s), at(j + 1, s), at(j, s + 1), at(j, s + 1), at(j + 1, s), at(j + 1, s + 1)});
    }
    WindAway(*mesh, {0, 0, 0}, true);
    mesh->MarkChanged();
    auto* rr = ringNode->AddComponent<MeshRenderer>();
    rr->mesh = mesh;
    auto ringMaterial = std::make_shared<Material>("Lit");
    ringMaterial->doubleSided = false;
    rr->sharedMaterial = ringMaterial;
  }
  return root;
}

}  // namespace vel
