// Builds and lifts the telescope view's labels, its orbit trails and its tap-to-circle.
#include "game/overlooks/OverlookCamScript.h"

#include "game/models/BodyKeys.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/CelestialOrbitPath.h"
#include "game/overlooks/OverlookLabel.h"
#include "game/overlooks/OverlookLayout.h"
#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace vel {

// Activation prepares the bodies for taps, fills the lists and then builds the trails from
// targetList, so the trails must come after the loop. BeginLabels comes first because it empties
// those lists and finds the camera. From then on the base calls PlaceLabel for each label every
// frame, and a tap that picks a body ends in Follow, which sets the orbit camera's target.
void OverlookCamScript::InitAllData() {
  BeginLabels();
  if (!curOrbit) curOrbit = GetComponent<UltimateOrbitCamera>();
  if (!planetsParent) {
    if (Node* main = SceneManager::Find("MainContainer")) planetsParent = main->Find("Planets");
    // The first child is followed only when the container had to be looked up; a linked
    // planetsParent leaves the orbit camera's target alone.
    if (planetsParent && planetsParent->ChildCount() > 0) Follow(planetsParent->Child(0));
  }
  if (!planetsParent) {
    Log("OverlookCamScript '" + GetNode()->Path() +
        "': no bodies to label (no planetsParent, and no MainContainer/Planets in the scene).");
    return;
  }
  bool labelled = LoadLabelTemplate("bodies") && indicatorParent;
  int galaxy = GameData::GetCurrentGalaxyIndex();
  for (int i = 0; i < planetsParent->ChildCount(); ++i) {
    Node* body = planetsParent->Child(i);
    if (!body->ActiveSelf() || body->IsDestroyed()) continue;
    // A speck is hard to hit: a body without a collider gets a generous one for taps.
    if (!body->GetComponent<Collider>()) body->AddComponent<SphereCollider>()->radius = tapRadius;
    // A body with a tag of its own keeps it, and a ray hit then picks it only if that tag is
    // "Planet".
    if (body->tag == "Untagged") body->tag = "Planet";
    if (labelled) {
      // The slot is i, the place among all children with the inactive ones counted, not the
      // label's index.
      AddLabel(body, NameTerm(galaxy, i, body->name), true);
    } else {
      // BuildOrbitLines still needs the body; the frame loop and the nearest-label search run over
      // indicatorList, which stays empty.
      targetList.push_back(body);
    }
  }
  if (orbitLines) BuildOrbitLines();
  UpdateTargetIconPosition();
}

std::string OverlookCamScript::NameTerm(int galaxy, int slot, const std::string& name) {
  // The key must match the name in that very slot. An "Earth" elsewhere in galaxy 1 still becomes
  // "Planet_Earth" by the line below.
  if (BodyKeys::Key(galaxy, slot) == name) return BodyKeys::Term(galaxy, slot);
  return galaxy == 1 ? "Planet_" + name : name;
}

void OverlookCamScript::BuildOrbitLines() {
  Node* planets = planetsParent.Get();
  // The holder is a sibling with the same local transform, so the trails share the bodies' space
  // without becoming children that InitAllData would label.
  Node* holder = Node::Create("OrbitLines", planets->Parent());
  holder->SetLocalPosition(planets->LocalPosition());
  holder->SetLocalRotation(planets->LocalRotation());
  holder->SetLocalScale(planets->LocalScale());
  holder->layer = planets->layer;
  orbitLinesRoot_ = holder;
  Color faded = orbitLineColor;
  faded.a = 0;
  for (const Ref<Node>& body : targetList) {
    auto* orbit = body->GetComponent<CelestialOrbit>();
    if (!orbit || orbit->periapsis() <= 0) continue;
    Node* n = Node::Create(body->name + " Orbit", holder);
    // The node stays inactive until its orbit and segment count are set.
    n->SetActive(false);
    n->layer = body->layer;
    auto* line = n->AddComponent<LineRenderer>();
    line->startWidth = orbitLineWidth;
    line->endWidth = orbitLineWidth * 0.2f;
    line->startColor = orbitLineColor;
    line->endColor = faded;
    line->additive = true;
    auto* path = n->AddComponent<CelestialOrbitPath>();
    path->orbit = orbit;
    path->segments = orbitSegments;
    n->SetActive(true);
  }
}

void OverlookCamScript::ClearAllData() {
  OverlookCamBase::ClearAllData();
  // The trails are not among the labels under `indicatorParent`, so they need their own removal.
  if (orbitLinesRoot_) Destroy(orbitLinesRoot_.Get());
  orbitLinesRoot_ = nullptr;
}

void OverlookCamScript::PlaceLabel(size_t i, Node& label, Vector3 viewport, float distance) {
  // The full size goes to label index 0; if that label is dropped, the next one takes its place
  // and size.
  LabelLook look = OverlookLayout::TelescopeLabel(distance, i == 0);
  bool shown = OverlookLayout::InLabelArea(viewport) && !look.hidden;
  OverlookLabel::Apply(label, nameTextList[i].Get(), look);
  if (label.ActiveSelf() != shown) label.SetActive(shown);
}

void OverlookCamScript::Follow(Node* body) {
  if (UltimateOrbitCamera* orbit = curOrbit.Get()) orbit->target = body;
}

void OverlookCamScript::SingleTap(Vector3 screen) {
  Camera* cam = camera.Get();
  if (!cam) return;
  RaycastHit hit;
  if (Physics::Raycast(cam->ScreenPointToRay(screen), hit, 1000, Layers::kAll)) {
    // Any hit ends the tap, even on a collider with another tag.
    if (hit.node && hit.node->tag == "Planet") Follow(hit.node);
    return;
  }
  // Nothing under the finger: the body whose label point is nearest, within the slop.
  float scale = indicatorParent ? indicatorParent->LossyScale().x : 1.0f;
  // The scale turns canvas units into pixels: a slop of 110 at scale 0.5 accepts gaps under 55
  // pixels.
  float best = tapSlop * (scale > 0 ? scale : 1.0f);
  Node* picked = nullptr;
  for (size_t i = 0; i < indicatorList.size(); ++i) {
    Node* body = targetList[i].Get();
    Node* label = indicatorList[i].Get();
    // A hidden label cannot be picked, which rules out bodies near the screen's edges or closer
    // than 50 units.
    if (!body || !label || !label->ActiveSelf()) continue;
    float gap = (label->Position().XY() - screen.XY()).Magnitude();
    if (gap < best) {
      best = gap;
      picked = body;
    }
  }
  if (picked) Follow(picked);
}

VEL_REGISTER_COMPONENT(OverlookCamScript, [](auto& f) {
  using O = OverlookCamScript;
  OverlookCamBase::AddLabelFields(f);
  f.Add("curOrbit", &O::curOrbit);
  f.Add("orbitLines", &O::orbitLines);
  f.Add("orbitLineWidth", &O::orbitLineWidth);
  f.Add("orbitLineColor", &O::orbitLineColor);
  f.Add("orbitSegments", &O::orbitSegments);
  f.Add("tapRadius", &O::tapRadius);
  f.Add("tapSlop", &O::tapSlop);
});

}  // namespace vel
