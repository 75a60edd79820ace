// The UI of one running game: the active root canvases, and the walks over their trees that lay
// them out, find the widget under a screen point and list what the renderer draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/ui.h"

namespace vel {

class UiSystem {
 public:
  explicit UiSystem(Engine&) {}
  // The UI of `engine`, made on first use.
  static UiSystem& Of(Engine& engine);
  // The UI of the running engine; null when none runs.
  static UiSystem* Current();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

  // Right to left: every canvas not opted out lays out mirrored (see RectTransform). A change
  // lays the active canvases out again at once, so what reads positions next sees the new side.
  void SetRightToLeft(bool rtl);
  bool RightToLeft() const { return rightToLeft_; }

  // Lays out every active root canvas when anything the layout reads changed since the last
  // full layout (LayoutChanged, the set of root canvases, their sizes and scales, the direction);
  // otherwise the layout stands and this returns at once.
  void UpdateLayout();
  // Full layouts made so far (for tests and benchmarks).
  int LayoutsMade() const { return layoutsMade_; }
  // Tells every UI that a widget's rectangle changed (a RectTransform field, a widget made,
  // activated, reparented or destroyed, a canvas's scaling or a canvas coming or going): its
  // next layout runs in full.
  static void LayoutChanged() { ++layoutChanges_; }
  // A count that moves with every LayoutChanged (a rectangle of the same screen stays put while
  // it and the screen size stand still).
  static std::uint64_t LayoutChanges() { return layoutChanges_; }
  Graphic* Raycast(Vector2 screenPoint);
  // The first component of type T on the hit node or its ancestors.
  template <class T>
  T* HandlerAt(Vector2 screenPoint) {
    return HandlerOf<T>(Raycast(screenPoint));
  }
  // The same for a graphic already hit (null for none), so one hit test serves several types.
  template <class T>
  static T* HandlerOf(Graphic* g) {
    for (Node* n = g ? g->GetNode() : nullptr; n; n = n->Parent())
      if (T* t = Find<T>(*n); t && t->Enabled()) return t;
    return nullptr;
  }
  void CollectDrawList(std::vector<UIDrawItem>& out);
  // The player's text size (UI::TextScale).
  float TextScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = scale; }

  // The first live component of exactly type T. The per-frame walks use this instead of
  // GetComponent's casts; the UI's component types are not subclassed.
  template <class T>
  static T* Find(const Node& n) {
    for (int i = 0; i < n.ComponentCount(); ++i) {
      Component* c = n.ComponentAt(i);
      if (c->TypeName() == T::ClassTypeName() && !c->IsDestroyed()) return static_cast<T*>(c);
    }
    return nullptr;
  }
  // The component as an Image or a Text; null for anything else.
  static Graphic* AsGraphic(Component* c) {
    std::string_view t = c->TypeName();
    return t == Image::ClassTypeName() || t == Text::ClassTypeName() ? static_cast<Graphic*>(c)
                                                                     : nullptr;
  }
  // A node's local rectangle against its parent's (zero without a RectTransform).
  static Rect LocalRectOf(const Node& node, const Rect& parentRect);
  // Whether a screen point falls inside a local rectangle of the node.
  static bool Contains(const Node& node, const Rect& local, Vector2 screenPoint);
  static bool ClipsChildren(const Node& node);
  // Places `node` and its ancestors, top first, each against its freshly placed parent; returns
  // the node's local rectangle (RectTransform::Apply; the full layout walks down instead).
  static Rect PlaceBranch(Node& node);

 private:
  // PlaceBranch's walk: also tells whether the node lays out mirrored.
  static Rect PlaceBranch(Node& node, bool& mirrored);
  // Whether a root canvas's tree lays out mirrored.
  bool CanvasMirrored(const Canvas& c) const;
  const std::vector<Canvas*>& SortedCanvases();
  void LayoutNode(Node& node, const Rect& parentRect, bool parentMirrored);
  Graphic* RaycastNode(Node& node, Vector2 p);
  void DrawNode(const Node& node, Rect clip, int order, bool mirrored,
                std::vector<UIDrawItem>& out);

  // What the last full layout was made for.
  struct CanvasShape {
    const Canvas* canvas;
    Vector2 size;
    float scale;
    bool operator==(const CanvasShape&) const = default;
  };
  bool LayoutStands(const std::vector<Canvas*>& canvases) const;
  void Layout(const std::vector<Canvas*>& canvases);

  std::vector<Ref<Canvas>> canvases_;  // in the order they became active
  std::vector<Canvas*> sorted_;
  std::vector<CanvasShape> laidOutCanvases_;
  static inline std::uint64_t layoutChanges_ = 1;  // main thread only, as the UI is
  std::uint64_t laidOutAt_ = 0;                    // layoutChanges_ at the last full layout
  bool laidOutRightToLeft_ = false;
  int layoutsMade_ = 0;
  bool rightToLeft_ = false;
  float textScale_ = 1;
};

}  // namespace vel
