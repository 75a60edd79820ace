// Widget rectangles: anchors against the parent's rectangle, kept in step with the node's local
// position (see platform/ui.h).
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace vel {

namespace {
// Works out widget rectangles from anchors, pivot and sizeDelta, and keeps anchoredPosition and
// the node's local position in agreement. Setters store a value and call Apply, which has the UI
// system place the branch; Sync does the reconciling, using the values remembered from its
// previous run. Queries for corners, screen bounds and hits call Apply first, so they answer for
// the current fields.
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The parent's local rectangle, found by walking up (one branch; the full layout passes it down).
Rect ParentRect(const Node& node) {
  const Node* p = node.Parent();
  if (!p || !p->Parent()) return {};  // a scene root holds no rectangle
  return UiSystem::LocalRectOf(*p, ParentRect(*p));
}
}  // namespace

VEL_REGISTER_COMPONENT(RectTransform, [](auto& f) {
  f.Add("anchorMin", &RectTransform::anchorMin);
  f.Add("anchorMax", &RectTransform::anchorMax);
  f.Add("pivot", &RectTransform::pivot);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition);
  f.Add("sizeDelta", &RectTransform::sizeDelta);
});

// The result is relative to the pivot, so anchoredPosition plays no part. In a 200 by 100 parent,
// anchors (0, 0) to (1, 1) with sizeDelta (-20, -10) and a centred pivot give a 180 by 90
// rectangle starting at (-90, -45).
Rect RectTransform::ComputeLocalRect(const Rect& parentRect) const {
  Vector2 aMin = parentRect.Min() + Mul(parentRect.Size(), anchorMin);
  Vector2 aMax = parentRect.Min() + Mul(parentRect.Size(), anchorMax);
  Vector2 size = (aMax - aMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  const Node* n = GetNode();
  if (!n) return ComputeLocalRect({});
  return UiSystem::LocalRectOf(*n, ParentRect(*n));
}

Rect RectTransform::Sync(const Rect& parentRect) {
  Node* n = GetNode();
  // A root canvas takes its rectangle from the screen and returns early, because Canvas::Apply
  // sets its position.
  if (const Canvas* c = UiSystem::Find<Canvas>(*n); c && c->IsRoot()) {
    Vector2 s = c->Size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  Vector2 aMin = parentRect.Min() + Mul(parentRect.Size(), anchorMin);
  Vector2 aMax = parentRect.Min() + Mul(parentRect.Size(), anchorMax);
  Vector2 reference = aMin + Mul(aMax - aMin, pivot);
  // With the reference at x = 100 and anchoredPosition.x = 10, the node sits at 110; if a tween
  // moves it to 130, anchoredPosition.x becomes 30. The old reference is subtracted, so a parent
  // resized in the meantime is not mistaken for part of the move.
  Vector3 lp = n->LocalPosition();
  // Whoever moved last wins: code that set anchoredPosition, else a move of the node itself
  // (a tween, SetPosition), which is read back into anchoredPosition.
  if (synced_ && anchoredPosition == lastAnchored_ &&
      (lp.x != lastLocal_.x || lp.y != lastLocal_.y))
    anchoredPosition = Vector2{lp.x, lp.y} - lastReference_;
  Vector3 want{reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, lp.z};
  if (!(want == lp)) n->SetLocalPosition(want);
  synced_ = true;
  lastAnchored_ = anchoredPosition;
  lastLocal_ = want;
  lastReference_ = reference;
  return ComputeLocalRect(parentRect);
}

void RectTransform::Apply() {
  Node* n = GetNode();
  if (n && !IsDestroyed()) UiSystem::PlaceBranch(*n);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchoredPosition = p;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  sizeDelta = s;
  Apply();
}

// Size is the anchor span plus sizeDelta, so adding the difference works for stretched widgets
// too: at 180 wide with a delta of -20, asking for 150 gives -50.
void RectTransform::SetSize(Vector2 size) {
  Vector2 now = Size();
  sizeDelta = sizeDelta + (size - now);
  Apply();
}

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
