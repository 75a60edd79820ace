// The black hole's parts and the turning of its disc.
#include "game/trivia/BlackHole.h"

#include <algorithm>
#include <cmath>

#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Assembles four child nodes at creation and afterwards only turns one of them. onCreate generates
// the disc and photon ring meshes from the radii, gives each part its material through HolePart
// and keeps a reference to the disc for onFrame. The radii are read once, so changing them later
// does not reshape the parts, while spinSpeed is read each frame.
VEL_REGISTER_COMPONENT(BlackHole, [](auto& f) {
  f.Add("horizonRadius", &BlackHole::horizonRadius);
  f.Add("discInner", &BlackHole::discInner);
  f.Add("discOuter", &BlackHole::discOuter);
  f.Add("spinSpeed", &BlackHole::spinSpeed);
});

namespace {

constexpr float kHolePi = 3.14159265f;

Color DiscMix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The disc's colour at radial position t (0 inner edge .. 1 outer edge).
Color DiscHeat(float t) {
  // Five stops make four spans: t = 0.6 gives x = 2.4, so stops 2 and 3 are mixed by 0.4.
  const Color stops[] = {{1.0f, 0.97f, 0.9f, 1.0f},
                         {1.0f, 0.8f, 0.38f, 0.95f},
                         {0.98f, 0.45f, 0.12f, 0.7f},
                         {0.55f, 0.12f, 0.18f, 0.35f},
                         {0.2f, 0.04f, 0.12f, 0.0f}};
  float x = std::clamp(t, 0.0f, 1.0f) * 4.0f;
  // At t = 1, x is 4; the cap at 3 keeps i + 1 inside the table, and the mix of 1 yields the last
  // stop.
  int i = std::min(3, static_cast<int>(x));
  return DiscMix(stops[i], stops[i + 1], x - static_cast<float>(i));
}

// Alpha is left alone, so dimming does not change the fade towards the outer edge.
Color DiscScaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Node* HolePart(const char* name, Node* parent, std::shared_ptr<const Mesh> mesh,
               std::shared_ptr<Material> material, bool billboard = false) {
  Node* n = Node::Create(name, parent);
  n->layer = parent->layer;
  auto* r = n->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = std::move(material);
  r->billboard = billboard;
  return n;
}

}  // namespace

std::shared_ptr<Mesh> BlackHole::DiscMesh(float inner, float outer, int rings, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Accretion Disc";
  // At least one ring and three segments, which keeps the divisions below from dividing by zero.
  rings = std::max(rings, 1);
  segments = std::max(segments, 3);
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    float radius = inner + (outer - inner) * t;
    // Runs to segments inclusive: the last column repeats the first position with u = 1, so the
    // texture coordinate does not jump back inside a quad.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kHolePi * static_cast<float>(s) / static_cast<float>(segments);
      mesh->vertices.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
      mesh->normals.push_back({0, 1, 0});
      mesh->uv.push_back({static_cast<float>(s) / static_cast<float>(segments), t});
      // Streaks of hotter gas, and the side moving towards the viewer (at -x) brighter.
      float streak =
          0.82f + 0.18f * std::sin(a * 7.0f + t * 19.0f) * std::sin(a * 3.0f - t * 11.0f);
      // The factor is 0.75 on the +x half and rises to 1.2 at -x; its product with the streak is
      // capped at 1 below.
      float beaming = 0.75f + 0.45f * std::max(0.0f, -std::cos(a));
      mesh->colors.push_back(DiscScaled(DiscHeat(t), std::min(1.0f, streak * beaming)));
    }
  }
  int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 120 segments a row holds 121 vertices, so the first quad joins 0 and 1 to 121 and
      // 122.
      auto i = static_cast<std::uint32_t>(r * row + s);
      auto j = static_cast<std::uint32_t>((r + 1) * row + s);
      mesh->triangles.insert(mesh->triangles.end(), {i, j, i + 1, i + 1, j, j + 1});
    }
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> BlackHole::PhotonRingMesh(float inner, float outer, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Photon Ring";
  segments = std::max(segments, 3);
  const Color bright{1.0f, 0.9f, 0.7f, 1.0f}, clear{1.0f, 0.6f, 0.25f, 0.0f};
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kHolePi * static_cast<float>(s) / static_cast<float>(segments);
    float c = std::cos(a), sn = std::sin(a);
    // Three rings of vertices: clear inside, bright in the middle, clear outside.
    float mid = (inner + outer) * 0.5f;
    for (float radius : {inner, mid, outer}) {
      mesh->vertices.push_back({c * radius, sn * radius, 0});
      mesh->normals.push_back({0, 0, -1});
      mesh->uv.push_back({static_cast<float>(s) / static_cast<float>(segments), 0});
      // The exact comparison works because radius is a copy of mid, not a recomputed value.
      mesh->colors.push_back(radius == mid ? bright : clear);
    }
  }
  for (int s = 0; s < segments; ++s)
    for (std::uint32_t k = 0; k < 2; ++k) {
      // Each step adds three vertices, so s = 1, k = 0 gives i = 3 and j = 6, the same ring one
      // step on.
      auto i = static_cast<std::uint32_t>(s * 3) + k, j = i + 3;
      mesh->triangles.insert(mesh->triangles.end(), {i, j, i + 1, i + 1, j, j + 1});
    }
  mesh->MarkChanged();
  return mesh;
}

void BlackHole::onCreate() {
  Node* self = GetNode();
  auto additive = [](int queue) {
    auto m = std::make_shared<Material>("Unlit", BlendMode::Additive);
    m->doubleSided = true;
    m->renderQueue = queue;
    return m;
  };
  auto glow = std::make_shared<Material>("Glow", BlendMode::Additive);
  glow->renderQueue = 3000;
  glow->SetColor("_TintColor", Color{1.0f, 0.55f, 0.25f, 1.0f});
  glow->SetFloat("_Alpha", 0.55f);
  Node* halo = HolePart("Halo", self, Mesh::Builtin("Quad"), glow, true);
  halo->SetLocalScale(Vector3::One() * (discOuter * 2.6f));

  disc_ = HolePart("Disc", self, DiscMesh(discInner, discOuter, 12, 120), additive(3001));
  Node* ring =
      HolePart("PhotonRing", self, PhotonRingMesh(horizonRadius * 1.02f, horizonRadius * 1.32f, 96),
               additive(3002), true);
  (void)ring;

  // Not additive: adding black would leave the light behind it visible.
  auto black = std::make_shared<Material>("Unlit");
  black->SetColor("_Color", Color{0, 0, 0, 1});
  Node* horizon = HolePart("Horizon", self, Mesh::MakeSphere(40, 20, 0.5f), black);
  // A scale of twice the radius on a 0.5 sphere gives horizonRadius.
  horizon->SetLocalScale(Vector3::One() * (horizonRadius * 2.0f));
}

void BlackHole::onFrame() {
  if (Node* disc = disc_.Get()) disc->Rotate(Vector3{0, spinSpeed * Time::DeltaTime(), 0});
}

}  // namespace vel
