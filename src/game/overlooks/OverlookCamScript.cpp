// Builds, places and drops the telescope view's labels, its orbit trails and its tap-to-circle.
#include "game/overlooks/OverlookCamScript.h"

#include "game/input/GlobalTouchManager.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/CelestialOrbitPath.h"
#include "game/overlooks/OverlookLabel.h"
#include "game/overlooks/OverlookLayout.h"
#include "game/progress/GameData.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace vel {

void OverlookCamScript::onActivate() {
  InitAllData();
  GlobalTouchManager::SingleTapEvent.Add(this, &OverlookCamScript::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Add(this, &OverlookCamScript::SingleTap);
}

void OverlookCamScript::onDeactivate() {
  ClearAllData();
  GlobalTouchManager::SingleTapEvent.Remove(this, &OverlookCamScript::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Remove(this, &OverlookCamScript::SingleTap);
}

void OverlookCamScript::onTeardown() {
  GlobalTouchManager::SingleTapEvent.RemoveOwner(this);
  GlobalTouchManager::DoubleTapEvent.RemoveOwner(this);
}

void OverlookCamScript::onFrame() { UpdateTargetIconPosition(); }

void OverlookCamScript::InitAllData() {
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
  if (!camera) camera = GetComponent<Camera>();
  if (!curOrbit) curOrbit = GetComponent<UltimateOrbitCamera>();
  if (!planetsParent) {
    if (Node* main = SceneManager::Find("MainContainer")) planetsParent = main->Find("Planets");
    if (planetsParent && planetsParent->ChildCount() > 0) Follow(planetsParent->Child(0));
  }
  if (!planetsParent) {
    Log("OverlookCamScript '" + GetNode()->Path() +
        "': no bodies to label (no planetsParent, and no MainContainer/Planets in the scene).");
    return;
  }
  if (!template_) template_ = Resources::LoadTemplate(labelTemplate);
  if (!template_ && !templateLogged_) {
    templateLogged_ = true;
    Log("OverlookCamScript '" + GetNode()->Path() + "': no label template at '" + labelTemplate +
        "'; bodies are not labelled.");
  }
  bool galaxyOne = GameData::GetCurrentGalaxyIndex() == 1;
  for (int i = 0; i < planetsParent->ChildCount(); ++i) {
    Node* body = planetsParent->Child(i);
    if (!body->ActiveSelf() || body->IsDestroyed()) continue;
    targetList.push_back(body);
    // A speck is hard to hit: a body without a collider gets a generous one for taps.
    if (!body->GetComponent<Collider>()) body->AddComponent<SphereCollider>()->radius = tapRadius;
    if (body->tag == "Untagged") body->tag = "Planet";
  }
  if (template_ && indicatorParent) {
    for (const Ref<Node>& body : targetList) {
      Node* label = template_->Instantiate(indicatorParent.Get());
      std::string term = galaxyOne ? "Planet_" + body->name : body->name;
      Text* text = label->GetComponentInChildren<Text>(true);
      if (text) text->text = MyLanguageHelper::GetLocalizedText(term);
      label->SetActive(true);
      indicatorList.push_back(label);
      nameTextList.push_back(text);
    }
  }
  if (orbitLines) BuildOrbitLines();
  UpdateTargetIconPosition();
}

void OverlookCamScript::BuildOrbitLines() {
  Node* planets = planetsParent.Get();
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
  if (indicatorParent)
    for (int i = indicatorParent->ChildCount() - 1; i >= 1; --i) Destroy(indicatorParent->Child(i));
  if (orbitLinesRoot_) Destroy(orbitLinesRoot_.Get());
  orbitLinesRoot_ = nullptr;
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
}

void OverlookCamScript::DropLabel(size_t i) {
  if (Node* label = indicatorList[i].Get()) Destroy(label);
  targetList.erase(targetList.begin() + static_cast<std::ptrdiff_t>(i));
  indicatorList.erase(indicatorList.begin() + static_cast<std::ptrdiff_t>(i));
  nameTextList.erase(nameTextList.begin() + static_cast<std::ptrdiff_t>(i));
}

void OverlookCamScript::UpdateTargetIconPosition() {
  Camera* cam = camera.Get();
  if (!cam) return;
  Vector2 screen = Device::Current().ScreenSize();
  Vector3 eye = cam->GetNode()->Position();
  for (size_t i = 0; i < indicatorList.size();) {
    Node* body = targetList[i].Get();
    if (!body) {
      DropLabel(i);
      continue;
    }
    Node* label = indicatorList[i].Get();
    if (!label) {
      ++i;
      continue;
    }
    Vector3 at = body->Position();
    Vector3 v = cam->WorldToViewportPoint(at);
    float d = (at - eye).Magnitude();
    LabelLook look = OverlookLayout::TelescopeLabel(d, i == 0);
    bool shown = OverlookLayout::InLabelArea(v) && !look.hidden;
    Vector2 p = OverlookLayout::LabelScreenPoint(v, screen);
    label->SetPosition({p.x, p.y, 0});
    OverlookLabel::Apply(*label, nameTextList[i].Get(), look);
    if (label->ActiveSelf() != shown) label->SetActive(shown);
    ++i;
  }
}

void OverlookCamScript::Follow(Node* body) {
  if (UltimateOrbitCamera* orbit = curOrbit.Get()) orbit->target = body;
}

void OverlookCamScript::SingleTap(Vector3 screen) {
  Camera* cam = camera.Get();
  if (!cam) return;
  RaycastHit hit;
  if (Physics::Raycast(cam->ScreenPointToRay(screen), hit, 1000, Layers::kAll)) {
    if (hit.node && hit.node->tag == "Planet") Follow(hit.node);
    return;
  }
  // Nothing under the finger: the body whose label point is nearest, within the slop.
  float scale = indicatorParent ? indicatorParent->LossyScale().x : 1.0f;
  float best = tapSlop * (scale > 0 ? scale : 1.0f);
  Node* picked = nullptr;
  for (size_t i = 0; i < targetList.size(); ++i) {
    Node* body = targetList[i].Get();
    Node* label = i < indicatorList.size() ? indicatorList[i].Get() : nullptr;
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
  f.Add("camera", &O::camera);
  f.Add("curOrbit", &O::curOrbit);
  f.Add("indicatorParent", &O::indicatorParent);
  f.Add("labelTemplate", &O::labelTemplate);
  f.Add("planetsParent", &O::planetsParent);
  f.Add("orbitLines", &O::orbitLines);
  f.Add("orbitLineWidth", &O::orbitLineWidth);
  f.Add("orbitLineColor", &O::orbitLineColor);
  f.Add("orbitSegments", &O::orbitSegments);
  f.Add("tapRadius", &O::tapRadius);
  f.Add("tapSlop", &O::tapSlop);
});

}  // namespace vel
