// Root canvases: screen placement and scaling, and their registration with the UI.
#include <cmath>

#include "engine/ui/UiSystem.h"
#include "platform/device.h"
#include "platform/ui.h"

namespace vel {

// Fits a root canvas to the screen. ScaleFactorNow gives screen pixels per canvas unit, Size
// divides the screen by it, and Apply writes the scale and the screen's centre to the node.
// Activation registers the canvas with the UI before placing it.
VEL_REGISTER_COMPONENT(Canvas, [](auto& f) {
  f.Add("referenceResolution", &Canvas::referenceResolution);
  f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f.Add("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
  f.Add("scaleFactor", &Canvas::scaleFactor);
  f.Add("sortingOrder", &Canvas::sortingOrder);
});

VEL_REGISTER_COMPONENT(RectMask, nullptr);

// Disabled canvases further up do not count, so a canvas below one can still be a root.
bool Canvas::IsRoot() const {
  const Node* n = GetNode();
  for (const Node* p = n ? n->Parent() : nullptr; p; p = p->Parent())
    if (const Canvas* c = UiSystem::Find<Canvas>(*p); c && c->Enabled()) return false;
  return true;
}

float Canvas::ScaleFactorNow() const {
  if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  Vector2 screen = Device::Current().ScreenSize();
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1.0f;
  // Blending logarithms makes opposite ratios cancel: a screen twice as wide and half as tall as
  // the reference, matched at 0.5, gives 1, where a plain average gives 1.25.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
}

Vector2 Canvas::Size() const { return Device::Current().ScreenSize() / ScaleFactorNow(); }

void Canvas::Apply() {
  Node* n = GetNode();
  if (!n || !IsRoot()) return;
  Vector2 screen = Device::Current().ScreenSize();
  float s = ScaleFactorNow();
  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
  Vector3 scale{s, s, 1};
  // Writing only differences avoids needless transform changes.
  if (!(n->LocalPosition() == pos)) n->SetLocalPosition(pos);
  if (!(n->LocalScale() == scale)) n->SetLocalScale(scale);
  if (!(n->LocalRotation() == Quaternion::Identity())) n->SetLocalRotation(Quaternion::Identity());
}

void Canvas::onActivate() {
  if (UiSystem* u = UiSystem::Current()) u->AddCanvas(this);
  Apply();
}

void Canvas::onDeactivate() {
  if (UiSystem* u = UiSystem::Current()) u->RemoveCanvas(this);
}

}  // namespace vel
