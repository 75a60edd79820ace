// Looks along the telescope and shows what it sees.
#include "game/overlooks/TelescopeScript.h"

#include <algorithm>

#include "game/settings/MyLanguageHelper.h"
#include "platform/physics.h"

namespace vel {

int TelescopeScript::BodyIndex(std::string_view name) {
  for (int i = 0; i < 9; ++i)
    if (name == kBodies[i]) return i;
  return -1;
}

void TelescopeScript::DetailText(const std::string& name) {
  int i = BodyIndex(name);
  if (Text* t = detailText.Get())
    t->text =
        i < 0 ? std::string()
              : MyLanguageHelper::GetLocalizedText(std::string("Telescope_About_") + kBodies[i]);
  // No empty box while nothing with a description is in view (the bodies of later galaxies).
  if (Node* panel = detailPanel.Get())
    if (panel->ActiveSelf() != (i >= 0)) panel->SetActive(i >= 0);
}

void TelescopeScript::onDeactivate() { shown_ = -2; }

void TelescopeScript::onFrame() {
  if (!telescopeCamera) telescopeCamera = GetComponent<Camera>();
  Camera* cam = telescopeCamera.Get();
  TextMesh* text = simpleText.Get();
  if (!cam) return;
  Node* eye = cam->GetNode();
  RaycastHit hit;
  int seen = -1;
  if (Physics::Raycast(eye->Position(), eye->Forward(), hit, 999, Layers::kAll) && hit.node)
    seen = BodyIndex(hit.node->name);
  if (seen != shown_) {
    shown_ = seen;
    if (text)
      text->text =
          seen < 0
              ? std::string()
              : MyLanguageHelper::GetLocalizedText(std::string("Telescope_Facts_") + kBodies[seen]);
    DetailText(seen < 0 ? std::string() : std::string(kBodies[seen]));
  }
  if (seen >= 0 && text) {
    Vector3 at = hit.node->Position();
    float k = fullSizeDistance > 0 ? (at - eye->Position()).Magnitude() / fullSizeDistance : 1;
    k = std::clamp(k, 0.25f, 1.0f);
    // Beside the body on the side with more room: the right half of the screen puts it left.
    bool left = cam->WorldToViewportPoint(at).x > 0.55f;
    text->alignment = left ? Text::Alignment::UpperRight : Text::Alignment::UpperLeft;
    Node* n = text->GetNode();
    n->SetLocalScale({k, k, k});
    float side = left ? -textOffset.x : textOffset.x;
    n->SetPosition(at + eye->Right() * (side * k) + eye->Up() * (textOffset.y * k));
  }
}

VEL_REGISTER_COMPONENT(TelescopeScript, [](auto& f) {
  f.Add("telescopeCamera", &TelescopeScript::telescopeCamera);
  f.Add("simpleText", &TelescopeScript::simpleText);
  f.Add("detailText", &TelescopeScript::detailText);
  f.Add("detailPanel", &TelescopeScript::detailPanel);
  f.Add("textOffset", &TelescopeScript::textOffset);
  f.Add("fullSizeDistance", &TelescopeScript::fullSizeDistance);
});

}  // namespace vel
