// Widget rectangles: anchors against the parent's rectangle, kept in step with the node's local
// position (see platform/ui.h).
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace vel {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A fraction of a rectangle seen across its vertical centre line, and an offset seen so.
Vector2 MirrorFraction(Vector2 f, bool mirrored) { return mirrored ? Vector2{1 - f.x, f.y} : f; }
Vector2 MirrorOffset(Vector2 v, bool mirrored) { return mirrored ? Vector2{-v.x, v.y} : v; }

// The parent's local rectangle, found by walking up (one branch; the full layout passes it down).
Rect ParentRect(const Node& node) {
  const Node* p = node.Parent();
  if (!p || !p->Parent()) return {};  // a scene root holds no rectangle
  return UiSystem::LocalRectOf(*p, ParentRect(*p));
}
}  // namespace

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_);
  f.Add("anchorMax", &RectTransform::anchorMax_);
  f.Add("pivot", &RectTransform::pivot_);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition_);
  f.Add("sizeDelta", &RectTransform::sizeDelta_);
  f.Add("mirrorInRightToLeft", &RectTransform::mirrorInRightToLeft_);
}

VEL_REGISTER_COMPONENT(RectTransform, &RectTransform::DescribeFields);

Rect RectTransform::ComputeLocalRect(const Rect& parentRect) const {
  // Mirroring exchanges the anchors' x (so the span keeps its width) and turns the pivot.
  Vector2 lo =
      MirrorFraction(mirrored_ ? Vector2{anchorMax_.x, anchorMin_.y} : anchorMin_, mirrored_);
  Vector2 hi =
      MirrorFraction(mirrored_ ? Vector2{anchorMin_.x, anchorMax_.y} : anchorMax_, mirrored_);
  Vector2 aMin = parentRect.Min() + Mul(parentRect.Size(), lo);
  Vector2 aMax = parentRect.Min() + Mul(parentRect.Size(), hi);
  Vector2 size = (aMax - aMin) + sizeDelta_;
  Vector2 pv = MirrorFraction(pivot_, mirrored_);
  return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  const Node* n = GetNode();
  if (!n) return ComputeLocalRect({});
  return UiSystem::LocalRectOf(*n, ParentRect(*n));
}

Rect RectTransform::Sync(const Rect& parentRect, bool parentMirrored) {
  Node* n = GetNode();
  mirrored_ = parentMirrored && mirrorInRightToLeft_;
  if (const Canvas* c = UiSystem::Find<Canvas>(*n); c && c->IsRoot()) {
    Vector2 s = c->Size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  return SyncBelowCanvas(parentRect, parentMirrored);
}

Rect RectTransform::SyncBelowCanvas(const Rect& parentRect, bool parentMirrored) {
  Node* n = GetNode();
  mirrored_ = parentMirrored && mirrorInRightToLeft_;
  Vector2 aMin = parentRect.Min() + Mul(parentRect.Size(), MirrorFraction(anchorMin_, mirrored_));
  Vector2 aMax = parentRect.Min() + Mul(parentRect.Size(), MirrorFraction(anchorMax_, mirrored_));
  Vector2 reference = aMin + Mul(aMax - aMin, pivot_);
  Vector3 lp = n->LocalPosition();
  // Whoever moved last wins: code that set anchoredPosition, else a move of the node itself
  // (a tween, SetPosition), which is read back into anchoredPosition as the layout saw it then
  // (so a node that code moves stays where it was put, mirrored or not).
  if (synced_ && anchoredPosition_ == lastAnchored_ &&
      (lp.x != lastLocal_.x || lp.y != lastLocal_.y))
    anchoredPosition_ = MirrorOffset(Vector2{lp.x, lp.y} - lastReference_, lastMirrored_);
  Vector2 offset = MirrorOffset(anchoredPosition_, mirrored_);
  Vector3 want{reference.x + offset.x, reference.y + offset.y, lp.z};
  if (!(want == lp)) n->SetLocalPosition(want);
  synced_ = true;
  lastMirrored_ = mirrored_;
  lastAnchored_ = anchoredPosition_;
  lastLocal_ = want;
  lastReference_ = reference;
  laidOut_ = ComputeLocalRect(parentRect);
  return laidOut_;
}

Vector2 RectTransform::AnchoredPosition() const {
  // As the next layout would read a move of the node back (SyncBelowCanvas).
  const Node* n = GetNode();
  if (!n || !synced_ || !(anchoredPosition_ == lastAnchored_)) return anchoredPosition_;
  Vector3 lp = n->LocalPosition();
  if (lp.x == lastLocal_.x && lp.y == lastLocal_.y) return anchoredPosition_;
  return MirrorOffset(Vector2{lp.x, lp.y} - lastReference_, lastMirrored_);
}

void RectTransform::Apply() {
  Node* n = GetNode();
  if (n && !IsDestroyed()) UiSystem::PlaceBranch(*n);
}

void RectTransform::onCreate() {
  UiSystem::LayoutChanged();
  Apply();
}

void RectTransform::onActivate() {
  UiSystem::LayoutChanged();
  Apply();
}

// One destroyed on a live node leaves its children against an empty rectangle. (A widget going
// inactive moves no other rectangle, so that needs no layout.)
void RectTransform::onTeardown() { UiSystem::LayoutChanged(); }
void RectTransform::onParentChanged() { UiSystem::LayoutChanged(); }

void RectTransform::SetAnchorMin(Vector2 a) {
  if (a == anchorMin_) return;
  anchorMin_ = a;
  UiSystem::LayoutChanged();
}

void RectTransform::SetAnchorMax(Vector2 a) {
  if (a == anchorMax_) return;
  anchorMax_ = a;
  UiSystem::LayoutChanged();
}

void RectTransform::SetPivot(Vector2 p) {
  if (p == pivot_) return;
  pivot_ = p;
  UiSystem::LayoutChanged();
}

void RectTransform::SetMirrorInRightToLeft(bool mirror) {
  if (mirror == mirrorInRightToLeft_) return;
  mirrorInRightToLeft_ = mirror;
  UiSystem::LayoutChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // Placed at once, so no other rectangle moves and the layout stands.
  anchoredPosition_ = p;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  UiSystem::LayoutChanged();
  Apply();
}

void RectTransform::SetSize(Vector2 size) { SetSizeDelta(sizeDelta_ + (size - Size())); }

// Corners run from (xMin, yMin) through (xMin, yMax) and (xMax, yMax) to (xMax, yMin).
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const_cast<RectTransform*>(this)->Apply();
  Rect r = LocalRect();
  const Node* n = GetNode();
  Vector3 local[4] = {{r.xMin(), r.yMin(), 0},
                      {r.xMin(), r.yMax(), 0},
                      {r.xMax(), r.yMax(), 0},
                      {r.xMax(), r.yMin(), 0}};
  for (int i = 0; i < 4; ++i) corners[i] = n ? n->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // A rotated widget's first corner need not be its lowest, so all four go into the bounds.
  Vector2 mn = c[0].XY(), mx = c[0].XY();
  for (const Vector3& v : c) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y)};
  }
  return Rect::MinMax(mn, mx);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  const_cast<RectTransform*>(this)->Apply();
  const Node* n = GetNode();
  return n && UiSystem::Contains(*n, LocalRect(), p);
}

}  // namespace vel
