// Builds and lifts the galaxy map's labels and applies the completion rule.
#include "game/overlooks/GalaxyOverlookCamScript.h"

#include "game/overlooks/OverlookLabel.h"
#include "game/progress/GameData.h"
#include "platform/prefs.h"

namespace vel {

void GalaxyOverlookCamScript::InitAllData() {
  BeginLabels();
  arrows_.clear();
  backs_.clear();
  if (!Prefs().GetString(GameData::ALL_GAME_DATA, "").empty())
    percentArray = OverlookLayout::GalaxyPercents(GameData::GetAllGameData());
  if (!planetsParent || !indicatorParent || !LoadLabelTemplate("galaxies")) return;
  for (int i = 0; i < planetsParent->ChildCount(); ++i) {
    Node* body = planetsParent->Child(i);
    if (!body->ActiveSelf() || body->IsDestroyed()) continue;
    Node* label = AddLabel(body, body->name, false, "Name");
    arrows_.push_back(label->Find("Arrow"));
    backs_.push_back(label->Find("Back"));
  }
  ApplyVisibility();
  UpdateTargetIconPosition();
}

void GalaxyOverlookCamScript::ApplyVisibility() {
  for (size_t i = 0; i < indicatorList.size(); ++i)
    if (Node* label = indicatorList[i].Get())
      label->SetActive(OverlookLayout::GalaxyLabelShown(i, percentArray));
}

void GalaxyOverlookCamScript::ClearAllData() {
  OverlookCamBase::ClearAllData();
  arrows_.clear();
  backs_.clear();
}

void GalaxyOverlookCamScript::PlaceLabel(size_t i, Node& label, Vector3 viewport, float distance) {
  // The completion rule and the label area together: re-applying the rule to every label when
  // one comes back into the area would show, until the next frame, labels outside it.
  bool shown =
      OverlookLayout::InLabelArea(viewport) && OverlookLayout::GalaxyLabelShown(i, percentArray);
  if (label.ActiveSelf() != shown) label.SetActive(shown);
  LabelLook look = OverlookLayout::GalaxyLabel(distance, i == 0);
  if (Node* arrow = arrows_[i].Get()) arrow->SetLocalPosition({0, look.arrowLift, 0});
  if (Text* text = nameTextList[i].Get()) {
    Node* name = text->GetNode();
    text->fontSize = look.fontSize;
    // The backing sits under the name at the name's scale, sized to it; near the screen's sides
    // both move in so the name is not cut (the arrow stays on its galaxy).
    float size = static_cast<float>(look.fontSize) * name->LocalScale().x;
    float width = (OverlookLabel::EstimatedWidth(text->text) + 0.9f) * size;
    float shift = OverlookLabel::InsideScreenShift(label, width);
    name->SetLocalPosition({shift, look.lift, 0});
    if (Node* back = backs_[i].Get()) {
      back->SetLocalPosition({shift, look.lift, 0});
      if (auto* rect = back->GetComponent<RectTransform>())
        rect->SetSizeDelta({width, size * 1.3f});
    }
  }
}

void GalaxyOverlookCamScript::LabelDropped(size_t i) {
  arrows_.erase(arrows_.begin() + static_cast<std::ptrdiff_t>(i));
  backs_.erase(backs_.begin() + static_cast<std::ptrdiff_t>(i));
}

VEL_REGISTER_COMPONENT(GalaxyOverlookCamScript,
                       [](auto& f) { OverlookCamBase::AddLabelFields(f); });

}  // namespace vel
