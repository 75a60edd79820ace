// Root canvases: screen placement and scaling, and their registration with the UI.
#include <cmath>

#include "engine/ui/UiSystem.h"
#include "platform/device.h"
#include "platform/ui.h"

namespace vel {

// Fits a root canvas to the screen. Apply centres its node and scales it, and Size gives the
// screen's extent in canvas units, so 1920 x 1080 at a scale of 2 is 960 x 540. The setters for
// resolution and scale ask for a new layout when their value changes. Going active or inactive
// adds the canvas to the current UiSystem or removes it.
void Canvas::DescribeFields(FieldList<Canvas>& f) {
  f.Add("referenceResolution", &Canvas::referenceResolution_);
  f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
  f.Add("scaleWithScreenSize", &Canvas::scaleWithScreenSize_);
  f.Add("scaleFactor", &Canvas::scaleFactor_);
  f.Add("sortingOrder", &Canvas::sortingOrder);
}

VEL_REGISTER_COMPONENT(Canvas, &Canvas::DescribeFields);

void Canvas::SetReferenceResolution(Vector2 r) {
  if (r == referenceResolution_) return;
  referenceResolution_ = r;
  UiSystem::LayoutChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (match == matchWidthOrHeight_) return;
  matchWidthOrHeight_ = match;
  UiSystem::LayoutChanged();
}

void Canvas::SetScaleWithScreenSize(bool scale) {
  if (scale == scaleWithScreenSize_) return;
  scaleWithScreenSize_ = scale;
  UiSystem::LayoutChanged();
}

void Canvas::SetScaleFactor(float factor) {
  if (factor == scaleFactor_) return;
  scaleFactor_ = factor;
  UiSystem::LayoutChanged();
}

VEL_REGISTER_COMPONENT(RectMask, nullptr);

// Disabled canvases above do not count, so a nested canvas becomes a root while every canvas over
// it is disabled.
bool Canvas::IsRoot() const {
  const Node* n = GetNode();
  for (const Node* p = n ? n->Parent() : nullptr; p; p = p->Parent())
    if (const Canvas* c = UiSystem::Find<Canvas>(*p); c && c->Enabled()) return false;
  return true;
}

float Canvas::ScaleFactorNow() const {
  if (!scaleWithScreenSize_) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  Vector2 screen = Device::Current().ScreenSize();
  // Guards the divisions and logarithms below, which need sizes above 0.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    return 1.0f;
  float lw = std::log2(screen.x / referenceResolution_.x);
  float lh = std::log2(screen.y / referenceResolution_.y);
  // Blending the logarithms treats growing and shrinking alike: a width ratio of 2 and a height
  // ratio of 0.5 at match 0.5 give log2 values of 1 and -1, so the scale is 1, where a plain
  // average would give 1.25.
  return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight_));
}

Vector2 Canvas::Size() const { return Device::Current().ScreenSize() / ScaleFactorNow(); }

void Canvas::Apply() {
  Node* n = GetNode();
  if (!n || !IsRoot()) return;
  Vector2 screen = Device::Current().ScreenSize();
  float s = ScaleFactorNow();
  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
  Vector3 scale{s, s, 1};
  // Each value is written only when it differs, so applying an unchanged canvas does not touch the
  // node.
  if (!(n->LocalPosition() == pos)) n->SetLocalPosition(pos);
  if (!(n->LocalScale() == scale)) n->SetLocalScale(scale);
  if (!(n->LocalRotation() == Quaternion::Identity())) n->SetLocalRotation(Quaternion::Identity());
}

// A canvas coming or going may make a canvas below it a root or a container.
void Canvas::onActivate() {
  UiSystem::LayoutChanged();
  if (UiSystem* u = UiSystem::Current()) u->AddCanvas(this);
  Apply();
}

void Canvas::onDeactivate() {
  UiSystem::LayoutChanged();
  if (UiSystem* u = UiSystem::Current()) u->RemoveCanvas(this);
}

}  // namespace vel
