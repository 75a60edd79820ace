// The render benchmarks' reference scene and the plain data of its pieces.
#include "ReferenceScene.h"

#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel::bench {

namespace {

// Anchors are fractions of the parent's rectangle, while position and size are in canvas units.
// Where both anchors coincide, `size` is the widget's own size; where they span the parent, it is
// added to that span.
Node* ReferenceWidget(const char* name, Node* parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
                      Vector2 size) {
  Node* n = Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchorMin(aMin);
  rt->SetAnchorMax(aMax);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return n;
}

// The Sun's glow and fire.
void BuildReferenceSun() {
  // The quad hangs under no Body node, so CollectReferencePieces, which gathers the renderers
  // below the bodies, leaves it out.
  Node* glow = Node::Create("Glow");
  glow->SetLocalScale({18, 18, 18});
  auto* g = glow->AddComponent<MeshRenderer>();
  g->meshName = "Quad";
  g->billboard = true;
  g->sharedMaterial = std::make_shared<Material>("Glow", BlendMode::Additive);
  g->sharedMaterial->SetColor("_TintColor", {1, 0.6f, 0.25f, 1});
  auto* fire = Node::Create("Corona")->AddComponent<ParticleSystem>();
  fire->emissionRate = 80;
  fire->startLifetime = 2;
  fire->startSpeed = 0.5f;
  fire->shapeRadius = 2.5f;
}

// The upgrade list: a panel over the lower half with rows of picture, name, bar and price, and the
// wallet at the top.
void BuildReferencePanel() {
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // The x anchors run from 0 to 1 with a width of 0 added, so the panel is as wide as the canvas.
  Node* panel = ReferenceWidget("Panel", canvas, {0, 0}, {1, 0}, {0, 440}, {0, 880});
  panel->AddComponent<Image>()->color = {0.04f, 0.06f, 0.12f, 0.8f};
  for (int row = 0; row < 7; ++row) {
    // Rows hang from the panel's top centre, so y falls as the row number grows: -70 for row 0,
    // -790 for row 6. The step of 120 leaves a gap of 10 between rows 110 high.
    Node* r = ReferenceWidget("Row", panel, {0.5f, 1}, {0.5f, 1},
                              {0, -70.0f - 120.0f * static_cast<float>(row)}, {1000, 110});
    r->AddComponent<Image>()->color = {0.1f, 0.14f, 0.25f, 0.9f};
    ReferenceWidget("Icon", r, {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90})->AddComponent<Image>();
    auto* name = ReferenceWidget("Name", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 20}, {400, 50})
                     ->AddComponent<Text>();
    name->text = "Jupiter  Lv. " + std::to_string(10 + row);
    name->fontSize = 40;
    auto* bar = ReferenceWidget("Bar", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -25}, {400, 20})
                    ->AddComponent<Image>();
    bar->fillMethod = Image::FillMethod::Horizontal;
    // Runs from 0.3 in row 0 to 0.9 in row 6; with more than eight rows it would pass 1.
    bar->fillAmount = 0.3f + 0.1f * static_cast<float>(row);
    auto* price = ReferenceWidget("Price", r, {1, 0.5f}, {1, 0.5f}, {-150, 0}, {240, 80})
                      ->AddComponent<Text>();
    price->text = "<color=#FFF100>" + std::to_string(1250 * (row + 1)) + "K</color>";
    price->fontSize = 44;
  }
  auto* wallet = ReferenceWidget("Wallet", canvas, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 120})
                     ->AddComponent<Text>();
  wallet->text = "<b>1.52M</b> atoms  +12.4K/s";
  wallet->fontSize = 64;
}

}  // namespace

// The scene: camera and sky, the Sun's glow and fire, the pieces, a UI panel of rows.
void BuildReferenceScene(int pieces, ReferenceParts parts) {
  const bool full = parts == ReferenceParts::Full;
  Node* cam = Node::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->SetLocalPosition({0, -2, -30});
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 50;
  if (full) {
    c->clearFlags = Camera::ClearFlags::Skybox;
    cam->AddComponent<StarSky>();
  } else {
    c->clearFlags = Camera::ClearFlags::SolidColor;
    c->backgroundColor = kReferenceClear;
  }
  // Made in both modes, because CollectReferencePieces looks the light up by this name.
  Node::Create("Sunlight")->AddComponent<Light>();
  if (full) BuildReferenceSun();

  // Mesh and material are made once, outside the loops; each piece's renderer holds a shared
  // pointer, so they outlive this function.
  auto block = std::shared_ptr<const Mesh>(Mesh::MakeCube());
  auto stone = std::make_shared<Material>("Lit");
  stone->SetMainColor({0.75f, 0.7f, 0.65f, 1});
  // The fixed seed, set right before the only random draws here, gives the same layout on each run
  // and in both modes.
  Random::InitState(5);
  // Ten bodies in two rows, all in view, so every piece is drawn.
  const int bodies = 10;
  for (int b = 0; b < bodies; ++b) {
    // CollectReferencePieces finds the bodies by these names, so numbering must start at 0 and
    // have no gaps.
    Node* body = Node::Create("Body" + std::to_string(b));
    // Body 7, for example, has 7 % 5 = 2, so x = 0, and stands in the lower row at y = -1; its
    // radius is 0.8 + 0.15 * 3 = 1.25.
    body->SetLocalPosition({-7.0f + 3.5f * static_cast<float>(b % 5), b < 5 ? 4.0f : -1.0f, 6.0f});
    float radius = 0.8f + 0.15f * static_cast<float>(b % 4);
    // Integer division: 20000 pieces give 2000 per body, while 2005 give 200 each, 2000 in all,
    // and fewer than 10 give none.
    for (int i = 0; i < pieces / bodies; ++i) {
      Node* p = Node::Create("Piece", body);
      p->SetLocalPosition(Random::OnUnitSphere() * radius);
      p->SetLocalScale({0.09f, 0.09f, 0.09f});
      auto* r = p->AddComponent<MeshRenderer>();
      r->mesh = block;
      r->sharedMaterial = stone;
    }
  }

  if (full) BuildReferencePanel();
}

// Takes a snapshot, so call it after BuildReferenceScene; later moves of the nodes don't reach it.
// Without a main camera or light, the matching fields keep their default values.
ReferencePieces CollectReferencePieces() {
  ReferencePieces out;
  for (int b = 0;; ++b) {
    Node* body = SceneManager::Find("Body" + std::to_string(b));
    // The first missing number ends the search, so the body count isn't repeated here.
    if (!body) break;
    std::vector<MeshRenderer*> pieces;
    body->GetComponentsInChildren(pieces);
    for (MeshRenderer* r : pieces) out.models.push_back(r->GetNode()->LocalToWorld());
  }
  if (Camera* cam = Camera::Main()) {
    out.viewProj = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    out.cameraPos = cam->GetNode()->Position();
  }
  if (Node* light = SceneManager::Find("Sunlight")) out.lightPos = light->Position();
  return out;
}

}  // namespace vel::bench
