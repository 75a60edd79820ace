// Looks along the telescope and shows what it sees.
#include "game/overlooks/TelescopeScript.h"

#include "game/settings/MyLanguageHelper.h"
#include "platform/physics.h"

namespace vel {

int TelescopeScript::BodyIndex(std::string_view name) {
  for (int i = 0; i < 9; ++i)
    if (name == kBodies[i]) return i;
  return -1;
}

void TelescopeScript::DetailText(const std::string& name) {
  if (Text* t = detailText.Get()) {
    int i = BodyIndex(name);
    t->text =
        i < 0 ? std::string()
              : MyLanguageHelper::GetLocalizedText(std::string("Telescope_About_") + kBodies[i]);
  }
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
  if (seen >= 0 && text)
    text->GetNode()->SetPosition(hit.node->Position() + eye->Right() * textOffset.x +
                                 eye->Up() * textOffset.y);
}

VEL_REGISTER_COMPONENT(TelescopeScript, [](auto& f) {
  f.Add("telescopeCamera", &TelescopeScript::telescopeCamera);
  f.Add("simpleText", &TelescopeScript::simpleText);
  f.Add("detailText", &TelescopeScript::detailText);
  f.Add("textOffset", &TelescopeScript::textOffset);
});

}  // namespace vel
