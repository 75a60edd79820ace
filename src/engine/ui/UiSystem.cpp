// Layout, hit testing and the draw list over the active canvases (rules in platform/ui.h).
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EngineParts.h"
#include "platform/log.h"

namespace vel {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The rectangle is centred on the canvas's own origin: a size of 800 by 600 spans x -400 to 400
// and y -300 to 300.
Rect CanvasRect(const Canvas& c) {
  Vector2 s = c.Size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

// The tint of the button whose target graphic `g` is (the node's own button or an ancestor's).
Color TintOf(const Graphic& g) {
  for (const Node* n = g.GetNode(); n; n = n->Parent()) {
    if (const Button* b = UiSystem::Find<Button>(*n); b && b->targetGraphic.Get() == &g)
      return b->CurrentTint();
    if (UiSystem::Find<Canvas>(*n)) break;
  }
  return Color::White();
}

// What the hit test asks of a node, found in one pass over its components (the first live
// RectTransform, as UiSystem::Find answers).
struct WidgetParts {
  RectTransform* rt = nullptr;
  bool clips = false;  // a RectMask or a ScrollList (UiSystem::ClipsChildren)
};

WidgetParts PartsOf(const Node& node) {
  WidgetParts w;
  for (int i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroyed()) continue;
    std::string_view t = c->TypeName();
    if (t == RectTransform::ClassTypeName()) {
      if (!w.rt) w.rt = static_cast<RectTransform*>(c);
    } else if (t == RectMask::ClassTypeName() || t == ScrollList::ClassTypeName()) {
      w.clips = true;
    }
  }
  return w;
}
}  // namespace

UiSystem& UiSystem::Of(Engine& engine) { return EngineParts::Of<UiSystem>(engine); }

UiSystem* UiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? &Of(*e) : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) {
  // Adding a listed canvas again changes nothing. It keeps its place, which decides the order
  // among canvases of equal sortingOrder.
  for (auto& r : canvases_)
    if (r.Get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
  // Entries whose canvas is gone are dropped in the same pass.
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

void UiSystem::SetRightToLeft(bool rtl) {
  if (rtl == rightToLeft_) return;
  rightToLeft_ = rtl;
  UpdateLayout();  // the direction differs from the last layout's, so this lays out in full
}

// Refills sorted_ and returns a reference to it, so the result holds only until the next call.
// Raycast and CollectDrawList read sorted_ directly and rely on UpdateLayout having come through
// here first.
const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  sorted_.clear();
  for (auto& r : canvases_)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRoot()) sorted_.push_back(c);
  // An insertion sort: stable like std::stable_sort, without its temporary buffer (this runs on
  // every touch's widget test, and there are only a few canvases).
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j]->sortingOrder < sorted_[j - 1]->sortingOrder; --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  return sorted_;
}

Rect UiSystem::LocalRectOf(const Node& node, const Rect& parentRect) {
  if (const Canvas* c = Find<Canvas>(node); c && c->IsRoot()) return CanvasRect(*c);
  if (const RectTransform* rt = Find<RectTransform>(node)) return rt->ComputeLocalRect(parentRect);
  return {};
}

bool UiSystem::Contains(const Node& node, const Rect& local, Vector2 p) {
  if (local.width <= 0 || local.height <= 0) return false;
  const Matrix4x4& m = node.LocalToWorld();
  float sx = m.At(0, 0), sy = m.At(1, 1);
  // With both off-diagonal terms zero, each axis can be undone alone: at scale 2 and offset 100, a
  // point at x 140 lies at local x 20. A scale near zero would make the division meaningless, so
  // such a node is never hit.
  if (m.At(0, 1) == 0 && m.At(1, 0) == 0) {
    // Not rotated (the usual widget): undo scale and offset directly.
    if (std::fabs(sx) < 1e-6f || std::fabs(sy) < 1e-6f) return false;
    return local.Contains({(p.x - m.At(0, 3)) / sx, (p.y - m.At(1, 3)) / sy});
  }
  // Under rotation the matrix diagonal no longer holds the scale (a quarter turn makes it zero),
  // so the collapsed-node test takes the scale from LossyScale.
  Vector3 s = node.LossyScale();
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
  Vector3 l = node.InverseTransformPoint({p.x, p.y, 0});
  return local.Contains({l.x, l.y});
}

bool UiSystem::ClipsChildren(const Node& node) {
  return Find<RectMask>(node) || Find<ScrollList>(node);
}

Rect UiSystem::PlaceBranch(Node& node) {
  bool mirrored = false;
  return PlaceBranch(node, mirrored);
}

Rect UiSystem::PlaceBranch(Node& node, bool& mirrored) {
  Node* p = node.Parent();
  Rect parentRect;
  if (p && p->Parent()) {
    parentRect = PlaceBranch(*p, mirrored);
  } else {
    UiSystem* ui = Current();
    mirrored = ui && ui->rightToLeft_;  // the top of a tree: the layout's direction
  }
  RectTransform* rt = Find<RectTransform>(node);
  if (Canvas* c = Find<Canvas>(node); c && c->IsRoot()) {
    c->Apply();
    mirrored = mirrored && (!rt || rt->MirrorInRightToLeft());
    if (rt) rt->mirrored_ = mirrored;
    return CanvasRect(*c);
  }
  if (!rt) return {};
  Rect own = rt->Sync(parentRect, mirrored);
  mirrored = rt->mirrored_;
  return own;
}

bool UiSystem::CanvasMirrored(const Canvas& c) const {
  const RectTransform* rt = Find<RectTransform>(*c.GetNode());
  return rightToLeft_ && (!rt || rt->MirrorInRightToLeft());
}

bool UiSystem::LayoutStands(const std::vector<Canvas*>& canvases) const {
  if (laidOutAt_ != layoutChanges_ || laidOutRightToLeft_ != rightToLeft_ ||
      laidOutCanvases_.size() != canvases.size())
    return false;
  for (size_t i = 0; i < canvases.size(); ++i)
    if (!(laidOutCanvases_[i] ==
          CanvasShape{canvases[i], canvases[i]->Size(), canvases[i]->ScaleFactorNow()}))
      return false;
  return true;
}

void UiSystem::UpdateLayout() {
  const std::vector<Canvas*>& cs = SortedCanvases();
  if (!LayoutStands(cs)) Layout(cs);
}

void UiSystem::Layout(const std::vector<Canvas*>& canvases) {
  ++layoutsMade_;
  laidOutAt_ = layoutChanges_;
  laidOutRightToLeft_ = rightToLeft_;
  laidOutCanvases_.clear();
  for (Canvas* c : canvases) {
    laidOutCanvases_.push_back({c, c->Size(), c->ScaleFactorNow()});
    c->Apply();
    Node* n = c->GetNode();
    Rect r = CanvasRect(*c);
    bool mirrored = CanvasMirrored(*c);
    if (RectTransform* rt = Find<RectTransform>(*n)) rt->mirrored_ = mirrored;
    for (int i = 0; i < n->ChildCount(); ++i) LayoutNode(*n->Child(i), r, mirrored);
  }
}

void UiSystem::LayoutNode(Node& node, const Rect& parentRect, bool parentMirrored) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
  Rect own;
  bool mirrored = parentMirrored;
  // Every node this walk reaches is below an enabled root canvas, so none holds a root canvas.
  if (RectTransform* rt = Find<RectTransform>(node)) {
    own = rt->SyncBelowCanvas(parentRect, parentMirrored);
    mirrored = rt->mirrored_;
  }
  for (int i = 0; i < node.ChildCount(); ++i) LayoutNode(*node.Child(i), own, mirrored);
}

Graphic* UiSystem::Raycast(Vector2 p) {
  UpdateLayout();
  const std::vector<Canvas*>& cs = sorted_;
  for (size_t k = cs.size(); k-- > 0;) {
    Node* n = cs[k]->GetNode();
    for (int i = n->ChildCount(); i-- > 0;)
      if (Graphic* g = RaycastNode(*n->Child(i), p)) return g;
  }
  return nullptr;
}

Graphic* UiSystem::RaycastNode(Node& node, Vector2 p) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return nullptr;
  WidgetParts w = PartsOf(node);
  // The rectangle the layout just found (every node this walk reaches is below a root canvas
  // the layout placed); a nested canvas without a RectTransform holds none.
  Rect own = w.rt ? w.rt->laidOut_ : Rect{};
  bool inside = Contains(node, own, p);
  // Children are drawn over their parent, so they are asked first; last child on top.
  if (inside || !w.clips)
    for (int i = node.ChildCount(); i-- > 0;)
      if (Graphic* g = RaycastNode(*node.Child(i), p)) return g;
  if (!inside) return nullptr;
  for (int i = node.ComponentCount(); i-- > 0;) {
    Graphic* g = AsGraphic(node.ComponentAt(i));
    if (g && !g->IsDestroyed() && g->Enabled() && g->raycastTarget) return g;
  }
  return nullptr;
}

void UiSystem::CollectDrawList(std::vector<UIDrawItem>& out) {
  out.clear();
  UpdateLayout();
  for (Canvas* c : sorted_) {
    Node* n = c->GetNode();
    bool mirrored = CanvasMirrored(*c);
    for (int i = 0; i < n->ChildCount(); ++i)
      DrawNode(*n->Child(i), Rect::Everything(), c->sortingOrder, mirrored, out);
  }
}

void UiSystem::DrawNode(const Node& node, Rect clip, int order, bool mirrored,
                        std::vector<UIDrawItem>& out) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
  // The rectangle the layout just found, as for hit tests.
  Rect own;
  if (const RectTransform* rt = Find<RectTransform>(node)) {
    own = rt->laidOut_;
    mirrored = rt->IsMirrored();
  }
  const Matrix4x4& m = node.LocalToWorld();
  Vector3 corners[4] = {m.MultiplyPoint3x4({own.xMin(), own.yMin(), 0}),
                        m.MultiplyPoint3x4({own.xMin(), own.yMax(), 0}),
                        m.MultiplyPoint3x4({own.xMax(), own.yMax(), 0}),
                        m.MultiplyPoint3x4({own.xMax(), own.yMin(), 0})};
  for (int i = 0; i < node.ComponentCount(); ++i) {
    const Graphic* g = AsGraphic(node.ComponentAt(i));
    if (!g || g->IsDestroyed() || !g->Enabled()) continue;
    UIDrawItem item;
    item.node = &node;
    if (g->TypeName() == Image::ClassTypeName())
      item.image = static_cast<const Image*>(g);
    else
      item.text = static_cast<const Text*>(g);
    std::copy(std::begin(corners), std::end(corners), item.corners);
    item.mirrored = mirrored;
    if (mirrored && item.image && item.image->flipInRightToLeft) {
      // Left for right: the picture (its borders and fill too) is drawn mirrored.
      std::swap(item.corners[0], item.corners[3]);
      std::swap(item.corners[1], item.corners[2]);
    }
    Vector3 s = node.LossyScale();
    item.scale = {s.x, s.y};
    item.color = Multiply(g->color, TintOf(*g));
    item.clip = clip;
    item.sortingOrder = order;
    out.push_back(item);
  }
  if (ClipsChildren(node)) {
    Vector2 mn = corners[0].XY(), mx = corners[0].XY();
    for (const Vector3& c : corners) {
      mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
      mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    clip = Rect::Intersect(clip, Rect::MinMax(mn, mx));
  }
  for (int i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), clip, order, mirrored, out);
}

// ---- UI entry points ----

void UI::UpdateLayout() {
  if (UiSystem* u = UiSystem::Current()) u->UpdateLayout();
}

void UI::SetRightToLeft(bool rightToLeft) {
  if (UiSystem* u = UiSystem::Current()) u->SetRightToLeft(rightToLeft);
}

bool UI::IsRightToLeft() {
  UiSystem* u = UiSystem::Current();
  return u && u->RightToLeft();
}

Graphic* UI::Raycast(Vector2 p) {
  UiSystem* u = UiSystem::Current();
  return u ? u->Raycast(p) : nullptr;
}

Button* UI::ButtonAt(Vector2 p) {
  UiSystem* u = UiSystem::Current();
  return u ? u->HandlerAt<Button>(p) : nullptr;
}

void UI::CollectDrawList(std::vector<UIDrawItem>& out) {
  // Cleared here as well, so the caller gets an empty list, not last frame's items, when no engine
  // runs.
  out.clear();
  if (UiSystem* u = UiSystem::Current()) u->CollectDrawList(out);
}

float UI::TextScale() {
  UiSystem* u = UiSystem::Current();
  return u ? u->TextScale() : 1.0f;
}

void UI::SetTextScale(float scale) {
  if (!(scale >= 0.5f && scale <= 2.0f)) {
    Log(LogLevel::Warning, "UI: a text size of " + std::to_string(scale) +
                               " is outside 0.5..2; the text size stays " +
                               std::to_string(TextScale()));
    return;
  }
  if (UiSystem* u = UiSystem::Current()) u->SetTextScale(scale);
}

UI::TextSizes UI::TextPixelSizes(const Text& text, float canvasToPixels) {
  TextSizes s;
  s.own = std::round(static_cast<float>(text.fontSize) * canvasToPixels);
  if (!text.ScalesWithTextSize()) {
    s.wanted = s.smallest = s.own;
    return s;
  }
  s.wanted = std::round(s.own * TextScale());
  // A label too long for its box at its own size (a long translation) may shrink this far.
  constexpr float kShrinkFloor = 0.6f;
  s.smallest = std::max(1.0f, std::floor(std::min(s.own, s.wanted) * kShrinkFloor));
  return s;
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  // The far edges are held at or beyond the near ones, so rectangles that do not overlap give size
  // zero, not a negative one: x 0 to 10 against 20 to 30 becomes 20 to 20.
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
  return MinMax({x0, y0}, {std::max(x0, x1), y1});
}

}  // namespace vel
