// The overlooks' shared label life: building, dropping, clearing and placing the labels.
#include "game/overlooks/OverlookCamBase.h"

#include "game/input/GlobalTouchManager.h"
#include "game/overlooks/OverlookLayout.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/log.h"

namespace vel {

// Entry i of the four parallel lists (body, label node, name text, term) describes one label, so
// they must grow and shrink together. Activation has the subclass fill them through InitAllData,
// each frame places the labels from them, and deactivation empties them again. The language
// listener outlives that cycle: it is added once and stays until teardown, and finds nothing to
// rewrite while the lists are empty.
void OverlookCamBase::onCreate() {
  if (!languageListener_)
    languageListener_ = Localization::AddListener([this] { RefreshNames(); }, this);
}

void OverlookCamBase::onActivate() {
  InitAllData();
  GlobalTouchManager::SingleTapEvent.Add<OverlookCamBase>(this, &OverlookCamBase::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Add<OverlookCamBase>(this, &OverlookCamBase::SingleTap);
}

void OverlookCamBase::onDeactivate() {
  ClearAllData();
  GlobalTouchManager::SingleTapEvent.Remove<OverlookCamBase>(this, &OverlookCamBase::SingleTap);
  GlobalTouchManager::DoubleTapEvent.Remove<OverlookCamBase>(this, &OverlookCamBase::SingleTap);
}

void OverlookCamBase::onTeardown() {
  if (languageListener_) Localization::RemoveListener(languageListener_);
  languageListener_ = 0;
  GlobalTouchManager::SingleTapEvent.RemoveOwner(this);
  GlobalTouchManager::DoubleTapEvent.RemoveOwner(this);
}

void OverlookCamBase::onFrame() { UpdateTargetIconPosition(); }

void OverlookCamBase::BeginLabels() {
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
  terms_.clear();
  if (!camera) camera = GetComponent<Camera>();
}

bool OverlookCamBase::LoadLabelTemplate(std::string_view what) {
  // A failed load is tried again on the next call, while the log flag stays set.
  if (!template_) template_ = Resources::LoadTemplate(labelTemplate);
  if (!template_ && !templateLogged_) {
    templateLogged_ = true;
    Log(std::string(TypeName()) + " '" + GetNode()->Path() + "': no label template at '" +
        labelTemplate + "'; " + std::string(what) + " are not labelled.");
  }
  return template_ != nullptr;
}

Node* OverlookCamBase::AddLabel(Node* body, std::string term, bool shown,
                                std::string_view textChild) {
  Node* label = template_->Instantiate(indicatorParent.Get());
  Text* name = nullptr;
  if (textChild.empty()) {
    name = label->GetComponentInChildren<Text>(true);
  } else if (Node* holder = label->Find(textChild)) {
    name = holder->GetComponent<Text>();
  }
  if (name) name->text = MyLanguageHelper::GetLocalizedText(term);
  label->SetActive(shown);
  // All four lists grow here even when no Text was found; the null entry keeps the indexes aligned
  // and RefreshNames skips it.
  targetList.push_back(body);
  indicatorList.push_back(label);
  nameTextList.push_back(name);
  terms_.push_back(std::move(term));
  return label;
}

void OverlookCamBase::RefreshNames() {
  for (size_t i = 0; i < nameTextList.size() && i < terms_.size(); ++i)
    if (Text* name = nameTextList[i].Get())
      name->text = MyLanguageHelper::GetLocalizedText(terms_[i]);
}

void OverlookCamBase::ClearAllData() {
  // Counting down keeps the indexes still to visit valid as children go: with three children, 2
  // and then 1 are destroyed.
  if (indicatorParent)
    for (int i = indicatorParent->ChildCount() - 1; i >= 1; --i) Destroy(indicatorParent->Child(i));
  targetList.clear();
  indicatorList.clear();
  nameTextList.clear();
  terms_.clear();
}

void OverlookCamBase::DropLabel(size_t i) {
  // The hook runs while i still names this label, before the later entries move down by one.
  LabelDropped(i);
  if (Node* label = indicatorList[i].Get()) Destroy(label);
  auto at = static_cast<std::ptrdiff_t>(i);
  targetList.erase(targetList.begin() + at);
  indicatorList.erase(indicatorList.begin() + at);
  nameTextList.erase(nameTextList.begin() + at);
  if (i < terms_.size()) terms_.erase(terms_.begin() + at);
}

void OverlookCamBase::UpdateTargetIconPosition() {
  Camera* cam = camera.Get();
  // Without a camera nothing is placed or dropped, and LabelsPlaced is not called.
  if (!cam) return;
  Vector2 screen = Device::Current().ScreenSize();
  Vector3 eye = cam->GetNode()->Position();
  // DropLabel moves the next entry into slot i, so i advances only past a body that is kept.
  for (size_t i = 0; i < indicatorList.size();) {
    Node* body = targetList[i].Get();
    if (!body) {
      DropLabel(i);
      continue;
    }
    if (Node* label = indicatorList[i].Get()) {
      Vector3 at = body->Position();
      Vector3 v = cam->WorldToViewportPoint(at);
      Vector2 p = OverlookLayout::LabelScreenPoint(v, screen, cam->rect);
      // The position is set before PlaceLabel because a subclass may measure from it, as
      // OverlookLabel::InsideScreenShift does.
      label->SetPosition({p.x, p.y, 0});
      PlaceLabel(i, *label, v, (at - eye).Magnitude());
    }
    ++i;
  }
  LabelsPlaced();
}

}  // namespace vel
