// Builds and places the galaxy map's labels.
#include "game/overlooks/GalaxyOverlookCamScript.h"

#include "game/input/GlobalTouchManager.h"
#include "game/progress/GameData.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

void GalaxyOverlookCamScript::onActivate() {
  InitAllData();
  GlobalTouchManager::SingleTapEvent.Add(this, &GalaxyOverlookCamScript::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Add(this, &GalaxyOverlookCamScript::SingleTap);
}

void GalaxyOverlookCamScript::onDeactivate() {
  ClearAllData();
  GlobalTouchManager::SingleTapEvent.Remove(this, &GalaxyOverlookCamScript::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Remove(this, &GalaxyOverlookCamScript::SingleTap);
}

void GalaxyOverlookCamScript::onTeardown() {
  GlobalTouchManager::SingleTapEvent.RemoveOwner(this);
  GlobalTouchManager::DoubleTapEvent.RemoveOwner(this);
}

void GalaxyOverlookCamScript::onFrame() { UpdateTargetIconPosition(); }

void GalaxyOverlookCamScript::InitAllData() {
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
  if (!camera) camera = GetComponent<Camera>();
  if (!Prefs().GetString(GameData::ALL_GAME_DATA, "").empty())
    percentArray = OverlookLayout::GalaxyPercents(GameData::GetAllGameData());
  if (!planetsParent || !indicatorParent) return;
  if (!template_) template_ = Resources::LoadTemplate(labelTemplate);
  if (!template_) {
    if (!templateLogged_)
      Log("GalaxyOverlookCamScript '" + GetNode()->Path() + "': no label template at '" +
          labelTemplate + "'; galaxies are not labelled.");
    templateLogged_ = true;
    return;
  }
  for (int i = 0; i < planetsParent->ChildCount(); ++i) {
    Node* body = planetsParent->Child(i);
    if (!body->ActiveSelf()) continue;
    Node* label = template_->Instantiate(indicatorParent.Get());
    label->SetActive(false);
    Node* nameNode = label->Find("Name");
    Text* text = nameNode ? nameNode->GetComponent<Text>() : nullptr;
    if (text) text->text = MyLanguageHelper::GetLocalizedText(body->name);
    targetList.push_back(body);
    indicatorList.push_back(label);
    nameTextList.push_back(text);
  }
  ApplyVisibility();
}

void GalaxyOverlookCamScript::ApplyVisibility() {
  for (size_t i = 0; i < indicatorList.size(); ++i)
    if (Node* label = indicatorList[i].Get())
      label->SetActive(OverlookLayout::GalaxyLabelShown(i, percentArray));
}

void GalaxyOverlookCamScript::ClearAllData() {
  if (indicatorParent)
    for (int i = indicatorParent->ChildCount() - 1; i >= 1; --i) Destroy(indicatorParent->Child(i));
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
}

void GalaxyOverlookCamScript::UpdateTargetIconPosition() {
  Camera* cam = camera.Get();
  if (!cam) return;
  Vector2 screen = Device::Current().ScreenSize();
  Vector3 eye = cam->GetNode()->Position();
  bool reapply = false;
  for (size_t i = 0; i < indicatorList.size();) {
    Node* body = targetList[i].Get();
    if (!body) {
      if (Node* gone = indicatorList[i].Get()) Destroy(gone);
      targetList.erase(targetList.begin() + static_cast<std::ptrdiff_t>(i));
      indicatorList.erase(indicatorList.begin() + static_cast<std::ptrdiff_t>(i));
      nameTextList.erase(nameTextList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Node* label = indicatorList[i].Get();
    if (!label) {
      ++i;
      continue;
    }
    Vector3 at = body->Position();
    Vector3 v = cam->WorldToViewportPoint(at);
    if (OverlookLayout::InLabelArea(v)) {
      if (!label->ActiveSelf()) reapply = true;
    } else if (label->ActiveSelf()) {
      label->SetActive(false);
    }
    Vector2 p = OverlookLayout::LabelScreenPoint(v, screen);
    label->SetPosition({p.x, p.y, 0});
    LabelLook look = OverlookLayout::GalaxyLabel((at - eye).Magnitude(), i == 0);
    if (Node* arrow = label->Find("Arrow")) arrow->SetLocalPosition({0, look.arrowLift, 0});
    if (Node* name = label->Find("Name")) name->SetLocalPosition({0, look.lift, 0});
    if (Text* text = nameTextList[i].Get()) text->fontSize = look.fontSize;
    ++i;
  }
  if (reapply) ApplyVisibility();
}

VEL_REGISTER_COMPONENT(GalaxyOverlookCamScript, [](auto& f) {
  using G = GalaxyOverlookCamScript;
  f.Add("camera", &G::camera);
  f.Add("indicatorParent", &G::indicatorParent);
  f.Add("labelTemplate", &G::labelTemplate);
  f.Add("planetsParent", &G::planetsParent);
});

}  // namespace vel
