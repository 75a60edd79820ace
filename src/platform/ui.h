// The user interface as nodes with components: rectangles laid out against a phone held upright
// (1080x1920 reference pixels) and scaled to the screen by a Canvas, images, texts, buttons,
// recycling scroll lists and animation triggers. This is the model the renderer draws
// (UI::CollectDrawList) and the input system presses (UI::Raycast).
//
// Screen space: pixels, origin at the bottom-left corner, y up (touches use the same space). A
// root Canvas puts its node at the screen centre scaled by its scale factor, so inside a canvas
// a node's local position is in canvas units relative to its parent's pivot and its world
// position is in screen pixels; tweens of position, scale and rotation work on UI nodes as on any
// node. RectTransform keeps the node's local position and its anchoredPosition in step (a move of
// either is seen by the other at the next layout, or at once through the setters).
//
// Draw order: canvases by sortingOrder (then the order they became active), inside a canvas
// parents before children and children in order. The widget that takes a press is the topmost
// active Image or Text with raycastTarget at the point, inside every RectMask above it; a press
// goes to the first Button on that node or its ancestors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace vel {

// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  static Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  static Rect Intersect(const Rect& a, const Rect& b);
  // Larger than any screen: "no clipping".
  static Rect Everything() { return {-1e30f, -1e30f, 2e30f, 2e30f}; }
  bool operator==(const Rect&) const = default;
};

// Content names for enum fields: EnumNames<E>::kNames lists {value, "Name"}; templates may give
// the name or the number.
template <class E>
struct EnumNames;

template <class E>
struct NamedEnumCodec {
  static std::string Read(const Json& j, E& out, LinkContext&) {
    for (auto& [v, n] : EnumNames<E>::kNames)
      if ((j.is_string() && j.get<std::string>() == n) ||
          (j.is_number_integer() && j.get<long long>() == static_cast<long long>(v))) {
        out = v;
        return {};
      }
    std::string names;
    for (auto& [v, n] : EnumNames<E>::kNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return "expected one of " + names;
  }
  static Json Write(const E& v) {
    for (auto& [value, n] : EnumNames<E>::kNames)
      if (value == v) return n;
    return static_cast<long long>(v);
  }
  static void Remap(E&, const NodeRemap&) {}
};

// ---- layout ----

// A widget's rectangle. Against its parent's rectangle (P): the anchors mark two points of P
// (anchorMin, anchorMax as fractions of P); the size is the distance between them plus
// sizeDelta; the pivot (a fraction of the own size) sits at the point between the anchors
// picked by the pivot, moved by anchoredPosition. All in canvas units.
//
// Right to left (UI::IsRightToLeft, a language written that way): every rectangle is laid out
// mirrored across its parent's vertical centre line, so what content puts on the left shows on
// the right: the anchors' and the pivot's x become 1 - x and anchoredPosition.x its negative,
// texts align to the other side (Text::ShownAlignment) and horizontal fills start from the other
// end. The fields keep the values content and code gave them; only the layout reads them
// mirrored, so switching the language back and forth lays out the same tree both ways. A node
// with mirrorInRightToLeft off keeps its authored layout, and so does everything under it (a
// wheel whose prizes sit at fixed angles, labels that follow the 3D scene, the telescope).
//
// The fields are set through the setters, which tell the UI that its layout changed: the full
// layout runs again only after such a change (or a widget made, activated, deactivated, moved
// under another parent or destroyed, a new screen size, a canvas changed, the other direction),
// so hit tests and the draw list between two changes reuse the layout they find.
// SetAnchoredPosition, SetSizeDelta and SetSize also place the node at once; the other setters
// leave that to the next layout, which every hit test and draw list makes first.
class RectTransform : public Component {
  VEL_COMPONENT(RectTransform)
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  // Where the node is now: a move of the node itself (a tween, SetPosition) since the last
  // layout reads back as the anchoredPosition that puts it there.
  Vector2 AnchoredPosition() const;
  Vector2 SizeDelta() const { return sizeDelta_; }
  bool MirrorInRightToLeft() const { return mirrorInRightToLeft_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  // Both anchors at one point.
  void SetAnchors(Vector2 a) {
    SetAnchorMin(a);
    SetAnchorMax(a);
  }
  void SetPivot(Vector2 p);
  void SetAnchoredPosition(Vector2 p);
  void SetSizeDelta(Vector2 s);
  // Sets sizeDelta so that the size is `size` under the current anchors.
  void SetSize(Vector2 size);
  void SetMirrorInRightToLeft(bool mirror);

  // The own rectangle in the node's local space (the pivot at the origin).
  Rect LocalRect() const;
  Vector2 Size() const { return LocalRect().Size(); }
  // Screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The screen-pixel bounds of the corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // Moves the node to where its anchors put it, and its ancestors first (layout of one branch).
  void Apply();
  // Laid out mirrored at the last layout (right to left, and not opted out here or above).
  bool IsMirrored() const { return mirrored_; }

  // The content fields (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta,
  // mirrorInRightToLeft).
  static void DescribeFields(FieldList<RectTransform>& f);

  void onCreate() override;
  void onActivate() override;
  void onTeardown() override;
  void onParentChanged() override;

 private:
  friend class UiSystem;
  // The own local rectangle against the parent's local rectangle (no side effects).
  Rect ComputeLocalRect(const Rect& parentRect) const;
  // Places the node against its parent's local rectangle, mirrored when the parent is and this
  // node does not opt out; returns the own local rectangle.
  Rect Sync(const Rect& parentRect, bool parentMirrored);
  // Sync for a node known not to hold a root canvas (one below an enabled canvas).
  Rect SyncBelowCanvas(const Rect& parentRect, bool parentMirrored);
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  bool mirrorInRightToLeft_ = true;
  bool synced_ = false;
  bool mirrored_ = false;
  bool lastMirrored_ = false;
  Vector2 lastAnchored_{};
  Vector3 lastLocal_{};
  Vector2 lastReference_{};
  // The own local rectangle the last full layout found (hit tests read it while it stands).
  Rect laidOut_{};
};

// The root of a screen-space UI: places its node at the screen centre and scales it so that the
// reference resolution fits the screen (scale = 2^lerp(log2(w/refW), log2(h/refH), match)).
// A Canvas under another canvas is only a container. A canvas node's own RectTransform, if any,
// is driven by the canvas.
class Canvas : public Component {
  VEL_COMPONENT(Canvas)
 public:
  // What decides the scale goes through setters, which tell the UI its layout changed.
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }  // 0: the width, 1: the height
  bool ScaleWithScreenSize() const { return scaleWithScreenSize_; }
  float ScaleFactor() const { return scaleFactor_; }  // used when not scaling with the screen
  void SetReferenceResolution(Vector2 r);
  void SetMatchWidthOrHeight(float match);
  void SetScaleWithScreenSize(bool scale);
  void SetScaleFactor(float factor);
  int sortingOrder = 0;  // the draw order only

  bool IsRoot() const;
  float ScaleFactorNow() const;
  // The canvas size in canvas units (the screen divided by the scale factor).
  Vector2 Size() const;
  // Places the canvas node for the current screen size.
  void Apply();

  static void DescribeFields(FieldList<Canvas>& f);
  void onActivate() override;
  void onDeactivate() override;

 private:
  Vector2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0;
  bool scaleWithScreenSize_ = true;
  float scaleFactor_ = 1;
};

// Clips the drawing and the presses of its descendants to its own rectangle.
class RectMask : public Component {
  VEL_COMPONENT(RectMask)
};

// A widget whose subtree turns as one (a prize wheel's board): the renderer keeps the subtree's
// drawing, unturned, as one picture and lays that picture over the screen turned as the node is,
// so a frame of a spin draws one quad instead of every sector, label and icon again. What the
// subtree shows is drawn again only when it changes in the node's own frame (a prize's label, a
// size). A subtree under a RectMask of its own is drawn widget by widget as usual.
class TurningGroup : public Component {
  VEL_COMPONENT(TurningGroup)
 public:
  void onActivate() override;
  void onDeactivate() override;
};

// ---- graphics ----

// Base of what is drawn and can take presses.
class Graphic : public Component {
 public:
  // Named in link errors ("names a node without Graphic").
  static constexpr std::string_view ClassTypeName() { return "Graphic"; }
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

// A picture (or a plain rectangle of `color` when `sprite` is empty), tinted by `color`, partly
// shown by `fillAmount` when a fill method is set, and turned grey by `grey` (0: own colours,
// 1: fully grey; grey = luminance 0.299 r + 0.587 g + 0.114 b, mixed by the factor).
class Image : public Graphic {
  VEL_COMPONENT(Image)
 public:
  // Horizontal: from the left (origin 0) or right (1). Vertical: from the bottom (0) or top (1).
  // Radial360: a sweep starting at the bottom (0), right (1), top (2) or left (3), clockwise
  // unless fillClockwise is false.
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::string sprite;  // picture resource path ("Sprites/Atom")
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float grey = 0;
  bool preserveAspect = false;
  // Nine-slice borders in picture pixels (left, bottom, right, top); zero stretches the whole.
  Vector4 border{};
  // A picture with a direction (an arrow, a pointing hand): drawn mirrored where its node is
  // laid out mirrored (right to left). Other pictures keep their look.
  bool flipInRightToLeft = false;

  // Sets `sprite`, and starts painting a generated picture in the background (Resources::
  // Prefetch) so it is ready by the time it is drawn.
  void SetSprite(const std::string& path);
  // The picture of `sprite`, loaded on first use; null for none or a missing picture (logged
  // once for each path set). Waits for a picture being painted in the background.
  std::shared_ptr<const Picture> GetPicture() const;
  // What the renderer draws: GetPicture, but null with `pending` set while the picture is still
  // being painted in the background, so the image is held back rather than drawn blank.
  std::shared_ptr<const Picture> ReadyPicture(bool& pending) const;
  // The fraction shown: fillAmount clamped to 0..1 with a fill method, 1 without.
  float FillFraction() const;
  // Sizes the rectangle to the picture's pixels.
  void SetNativeSize();

 private:
  mutable std::shared_ptr<const Picture> picture_;
  // The path last asked for when it had no picture, so a missing one is looked up (and logged)
  // once; a picture in hand is matched by its own path, so switching sprites copies no text.
  mutable std::string missingPath_;
};

// A stretch of text in one style, as the rich-text subset splits it.
struct TextRun {
  TextRun() = default;
  TextRun(std::string text, Color color, bool bold = false, std::string font = {})
      : text(std::move(text)), color(color), bold(bold), font(std::move(font)) {}
  std::string text;  // UTF-8
  Color color;
  bool bold = false;
  std::string font;  // a font family for this stretch ("": the Text's font, then the chain)
  bool operator==(const TextRun&) const = default;
};

// A text. With richText, `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>` or
// `<color="name">` ... `</color>` and `<b>` ... `</b>` (nested) style their stretch, and
// `<icon=NAME>` places the icon NAME of the icon font (a Material Icons name such as
// `settings`, `star` or `arrow_back`) in the colour around it; any other tag is shown as it is. A
// run's alpha is its tag colour's alpha times the text colour's alpha, so fading the text fades
// every run. Wrapping and shaping are the renderer's. Laid out mirrored (right to left), the
// text aligns to the other side and an icon with a direction shows its mirror image
// (`arrow_back` as `arrow_forward`, `chevron_right` as `chevron_left`, ...); the characters
// themselves keep their order, which the renderer's bidirectional layout decides (numbers and
// atom counts read left to right inside Arabic).
class Text : public Graphic {
  VEL_COMPONENT(Text)
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  int fontSize = 36;  // canvas units
  Alignment alignment = Alignment::MiddleCenter;
  bool richText = true;
  bool bold = false;
  bool wrap = true;
  float lineSpacing = 1;
  // A font family found through the system's fonts (kIconFont for icons, by their names as the
  // text), or a font file under assets/ by its resource path; "" for the game's fallback chain.
  // Characters the font lacks still come from the chain.
  std::string font;
  static constexpr const char* kIconFont = "Material Icons";

  // Labels let presses through unless content says otherwise.
  Text() { raycastTarget = false; }
  // False for a text made of icons alone: an icon fills a box drawn for it, so the player's
  // text size leaves it as it is. Texts with words (icons among them included) follow it.
  bool ScalesWithTextSize() const;
  // The runs of `text` (parsed again only when the text, colour, style or mirroring changed).
  const std::vector<TextRun>& Runs() const;
  // The alignment the text is drawn with: `alignment`, left and right exchanged when the node
  // is laid out mirrored.
  Alignment ShownAlignment() const;
  // Laid out mirrored: the nearest RectTransform on the node or above it is.
  bool IsMirrored() const;
  static Alignment MirroredAlignment(Alignment a);
  // The icon that shows `name` mirrored; `name` itself for an icon without a direction.
  static std::string_view MirroredIconName(std::string_view name);
  // Parses the rich-text subset (see the class comment).
  static void ParseRichText(std::string_view text, Color base, bool bold,
                            std::vector<TextRun>& out);

 private:
  mutable std::vector<TextRun> runs_;
  mutable std::vector<std::optional<Color>> runTags_;
  mutable std::string runsText_;
  mutable Color runsColor_;
  mutable bool runsBold_ = false, runsRich_ = true, runsValid_ = false, runsMirrored_ = false;
};

// ---- buttons and content-wired calls ----

// Methods of component types that content may call from a button ("onClick" of a Button):
//   VEL_REGISTER_ACTIONS(LevelUpView, [](auto& a) { a.Add("ClickCloseBtn",
//   &LevelUpView::ClickCloseBtn); });
// A method takes nothing, or one int, float, bool or string given as "arg" in the content.
class UIActions {
 public:
  enum class Arg { None, Int, Float, Bool, String };
  struct Method {
    std::string type;  // component type name
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Json&)> call;
  };
  static void Register(Method m);
  // "Type.Method"; null when not registered.
  static const Method* Find(std::string_view call);
};

template <class T>
class UIActionList {
 public:
  UIActionList& Add(const std::string& name, void (T::*m)()) {
    return Put(name, UIActions::Arg::None, [m](T& t, const Json&) { (t.*m)(); });
  }
  UIActionList& Add(const std::string& name, void (T::*m)(int)) {
    return Put(name, UIActions::Arg::Int, [m](T& t, const Json& a) { (t.*m)(a.get<int>()); });
  }
  UIActionList& Add(const std::string& name, void (T::*m)(float)) {
    return Put(name, UIActions::Arg::Float, [m](T& t, const Json& a) { (t.*m)(a.get<float>()); });
  }
  UIActionList& Add(const std::string& name, void (T::*m)(bool)) {
    return Put(name, UIActions::Arg::Bool, [m](T& t, const Json& a) { (t.*m)(a.get<bool>()); });
  }
  UIActionList& Add(const std::string& name, void (T::*m)(const std::string&)) {
    return Put(name, UIActions::Arg::String,
               [m](T& t, const Json& a) { (t.*m)(a.get<std::string>()); });
  }

 private:
  template <class F>
  UIActionList& Put(const std::string& name, UIActions::Arg arg, F f) {
    UIActions::Method m;
    m.type = std::string(T::ClassTypeName());
    m.name = name;
    m.arg = arg;
    m.call = [f](Component& c, const Json& a) { f(static_cast<T&>(c), a); };
    UIActions::Register(std::move(m));
    return *this;
  }
};

namespace detail {
template <class T>
struct ActionRegistration {
  template <class F>
  explicit ActionRegistration(F describe) {
    UIActionList<T> list;
    describe(list);
  }
};
}  // namespace detail

#define VEL_REGISTER_ACTIONS(Type, ...)                                                       \
  static const ::vel::detail::ActionRegistration<Type> VEL_CONCAT(velActions_, __COUNTER__) { \
    __VA_ARGS__                                                                               \
  }

// One call a button makes from content: {"target": "Canvas", "call":
// "MainCanvasController.ClickBonusBtn", "arg": 1}. The target is a node path in the template or
// scene ("." for its root); the call and the argument are checked when the content loads.
struct UIAction {
  Ref<Node> target;
  const UIActions::Method* method = nullptr;
  Json arg;
};

// Click listeners: the content's calls first, then the listeners added by code in their order.
// A copy (Instantiate) keeps the content's calls, with their targets mapped into the copy, but
// not the listeners added by code, which belong to the original.
class ButtonClickedEvent {
 public:
  ButtonClickedEvent() = default;
  ButtonClickedEvent(const ButtonClickedEvent& o) : calls(o.calls) {}
  ButtonClickedEvent& operator=(const ButtonClickedEvent& o) {
    calls = o.calls;
    return *this;
  }
  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> f);
  void RemoveListener(int id);
  // Removes the listeners added by code (the content's calls stay).
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  // Runs every call and listener, even when one of them destroys the button.
  void Invoke();

  std::vector<UIAction> calls;

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

template <>
struct FieldCodec<ButtonClickedEvent, void> {
  static std::string Read(const Json& j, ButtonClickedEvent& out, LinkContext& ctx);
  static Json Write(const ButtonClickedEvent& e);
  static void Remap(ButtonClickedEvent& e, const NodeRemap& r) {
    for (auto& c : e.calls) FieldCodec<Ref<Node>>::Remap(c.target, r);
  }
};

class Button;

// What a press sounds like: told of every button press that runs its clicks (the game's sound
// effects provide it; with none, presses are silent).
class IButtonSound {
  VEL_FACE(IButtonSound, "MyAudioHelper")
 public:
  virtual ~IButtonSound() = default;
  virtual void OnButtonPressed(const Button& /*button*/) {}
};

// A button: a press and release over it (the same finger) while it is interactable runs
// onClick. Its target graphic (by default the Image on its node) is tinted by the state colour.
// Every such press is also heard (IButtonSound) unless `clickSound` is off.
class Button : public Component {
  VEL_COMPONENT(Button)
 public:
  bool interactable = true;
  bool clickSound = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  ButtonClickedEvent onClick;

  // Interactable, enabled and on an active node.
  bool IsInteractable() const;
  // Runs onClick when interactable; false otherwise.
  bool Press();
  bool IsPressed() const { return pressed_; }
  // The colour the target graphic is multiplied by now.
  Color CurrentTint() const;

  Button() = default;
  Button(const Button& o);
  void onCreate() override;

 private:
  friend class InputSystem;
  bool pressed_ = false;
};

// ---- lists ----

// A vertical list that shows `RowCount()` rows made from one row template, creating row nodes
// only for the rows in view and reusing those that scroll out. The list's own rectangle is the
// viewport (it clips its rows); rows sit under `content` (the child "Content", made when
// missing), top to bottom, each `rowHeight` tall (0: the template's height) with `spacing`
// between. `onCreateRow` runs once for every row node made; `onRow` runs whenever a row node
// must show row number `number` (firstNumber for the top row, usually 0 or 1). A `footer` node,
// if set, is placed after the last row and scrolls with them.
class ScrollList : public Component {
  VEL_COMPONENT(ScrollList)
 public:
  Ref<Node> rowTemplate;
  Ref<Node> content;
  Ref<Node> footer;
  float rowHeight = 0;
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  int firstNumber = 0;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting

  std::function<void(Node& row)> onCreateRow;
  std::function<void(Node& row, int number)> onRow;

  // Uses a loaded template's tree (Resources::LoadTemplate(...)->Root()) as the row template;
  // the list only copies it, and the caller keeps the template loaded.
  void SetRowTemplate(const Node& tmpl) { rowTemplate = const_cast<Node*>(&tmpl); }
  // Shows `count` rows from the top (or keeping the scroll position), drawing every row in view.
  void SetRowCount(int count, bool keepScroll = false);
  int RowCount() const { return rowCount_; }
  // Draws every row in view again (onRow for each).
  void Refresh();
  // Draws one row again if it is in view.
  void RefreshRow(int number);
  // The node showing row `number`, or null when it is out of view.
  Node* RowNode(int number) const;
  // Row numbers in view, top first.
  std::vector<int> VisibleRows() const;
  int CreatedRowNodes() const { return static_cast<int>(rt_.created); }

  // Scroll offset in canvas units: 0 shows the top, MaxScroll() the bottom.
  float ScrollOffset() const { return rt_.offset; }
  float MaxScroll() const;
  void ScrollTo(float offset);
  void ScrollToRow(int number);
  // Drags from the input system: screen pixels, y up.
  void BeginDrag();
  void Drag(Vector2 screenDelta);
  void EndDrag();
  bool IsDragging() const { return rt_.dragging; }

  ScrollList() = default;
  ScrollList(const ScrollList& o);
  void onCreate() override;
  void onFrame() override;

 private:
  float RowStep() const;
  float ViewHeight() const;
  Node* Content();
  void Layout(bool redrawAll);
  void LayoutRows(Node& holder, bool redrawAll);
  void PlaceRow(Node& row, int index);
  // Run-time state: not content, not copied by Instantiate.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    std::vector<std::pair<int, Ref<Node>>> rows;  // index -> node, in view
    std::vector<Ref<Node>> pool;                  // made, out of view
    size_t created = 0;
    float offset = 0;
    float velocity = 0;
    float dragAccum = 0;
    float lastViewHeight = -1;
    // The layout's change count and the screen when the view's height was last looked at: it
    // can change only with one of them.
    std::uint64_t seenLayoutChanges = 0;
    Vector2 seenScreen{};
    bool dragging = false;
    bool inLayout = false;
  };
  int rowCount_ = 0;
  Runtime rt_;
};

// ---- animation triggers ----

// What an animation track moves on its target node: scale (x, y, z), anchoredPosition (x, y),
// localPosition (x, y, z), rotation (degrees about z), sizeDelta (x, y), alpha (of the node's
// Images and Texts), color (r, g, b, a of the node's Images and Texts), fillAmount (of its
// Image), active (on above 0.5).
enum class AnimProperty {
  Scale,
  AnchoredPosition,
  LocalPosition,
  Rotation,
  SizeDelta,
  Alpha,
  Color,
  FillAmount,
  Active
};
template <>
struct EnumNames<AnimProperty> {
  static constexpr std::pair<AnimProperty, const char*> kNames[] = {
      {AnimProperty::Scale, "scale"},
      {AnimProperty::AnchoredPosition, "anchoredPosition"},
      {AnimProperty::LocalPosition, "localPosition"},
      {AnimProperty::Rotation, "rotation"},
      {AnimProperty::SizeDelta, "sizeDelta"},
      {AnimProperty::Alpha, "alpha"},
      {AnimProperty::Color, "color"},
      {AnimProperty::FillAmount, "fillAmount"},
      {AnimProperty::Active, "active"}};
};
int AnimPropertyWidth(AnimProperty p);

// One property of one node over time: keys are [time, values...], times rising; values between
// keys are interpolated linearly and held before the first and after the last.
struct AnimationTrack {
  Ref<Node> target;  // a path in the template; none: the animator's own node
  AnimProperty property = AnimProperty::Scale;
  std::vector<std::vector<float>> keys;
};
template <>
struct FieldCodec<AnimationTrack, void> {
  static std::string Read(const Json& j, AnimationTrack& out, LinkContext& ctx);
  static Json Write(const AnimationTrack& t);
  static void Remap(AnimationTrack& t, const NodeRemap& r) {
    FieldCodec<Ref<Node>>::Remap(t.target, r);
  }
};

// A message the animator sends to the components of its own node (onMessage) when its clip
// passes `time` (each loop again for a looping clip; an event at 0 fires when the clip starts).
struct AnimationEvent {
  float time = 0;
  std::string message;
  static void ContentFields(FieldList<AnimationEvent>& f) {
    f.Add("time", &AnimationEvent::time);
    f.Add("message", &AnimationEvent::message);
  }
};

struct AnimationClip {
  std::string name;  // the trigger that plays it ("OnEnter", "OnExit")
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  // The last key time of the tracks, or the last event's time if later.
  float Duration() const;
  static void ContentFields(FieldList<AnimationClip>& f) {
    f.Add("name", &AnimationClip::name);
    f.Add("loop", &AnimationClip::loop);
    f.Add("tracks", &AnimationClip::tracks);
    f.Add("events", &AnimationClip::events);
  }
};

// Short property animations named in content, played by trigger: SetTrigger("OnEnter") plays
// the clip "OnEnter" from its start (a trigger with no clip does nothing). The first pose is
// set at once; then the clip advances every frame on scaled time (or real time with
// unscaledTime) while the animator is active and enabled. `playOnActivate` names a clip started
// each time the animator becomes active (an attention loop).
class Animator : public Component {
  VEL_COMPONENT(Animator)
 public:
  std::vector<AnimationClip> clips;
  std::string playOnActivate;
  bool unscaledTime = false;
  float speed = 1;
  // Runs with the clip's name when a clip that does not loop reaches its end.
  std::function<void(const std::string& clip)> onClipEnd;

  void SetTrigger(const std::string& name);
  void Play(const std::string& name) { SetTrigger(name); }
  // Stops where it is.
  void Stop();
  bool IsPlaying() const { return playing_ >= 0; }
  // The clip playing, "" for none.
  std::string CurrentClip() const;
  const AnimationClip* FindClip(std::string_view name) const;

  Animator() = default;
  Animator(const Animator& o);
  void onActivate() override;
  void onFrame() override;

 private:
  void Sample(const AnimationClip& clip, float t);
  // Sends the clip's events with from < time <= to (time 0 included when from is negative).
  void FireEvents(const AnimationClip& clip, float from, float to);
  int playing_ = -1;  // index in clips
  float time_ = 0;
};

// ---- queries ----

// What the renderer draws for one graphic, in draw order.
struct UIDrawItem {
  const Node* node = nullptr;
  const Image* image = nullptr;  // one of image and text is set
  const Text* text = nullptr;
  Vector3 corners[4];    // screen pixels: bottom-left, top-left, top-right, bottom-right
  Vector2 scale{1, 1};   // canvas units to screen pixels on this node (font sizes, borders)
  Color color;           // the graphic's colour times its button's tint
  Rect clip;             // screen-pixel clip rectangle (Rect::Everything() for none)
  int sortingOrder = 0;  // of its canvas
  // Laid out mirrored (right to left): a horizontal fill starts from the other end. A picture
  // that flips (Image::flipInRightToLeft) has its corners exchanged left for right instead.
  bool mirrored = false;
};

class UI {
 public:
  static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
  // The player's text size, as a factor on every label's own font size (1: as each view lays it
  // out). Kept per engine, 1 until set; a value outside 0.5..2 (or not a number) is refused
  // with a log line and the size stays.
  static float TextScale();
  static void SetTextScale(float scale);
  // The pixel sizes a Text is drawn at, for a draw item's scale (canvas units to pixels): its
  // view's `own` size, the size `wanted` at the player's text size, and the `smallest` it may
  // shrink to. The renderer draws it at `wanted` when it fits its box there, else at the largest
  // size down to `smallest` that fits: a label grows as far as its box lets it and never below
  // its own size unless it overflows its box already at that size (a long translation). A label
  // that fits at a text size of 1 is drawn exactly as its view made it.
  struct TextSizes {
    float wanted = 0;
    float own = 0;
    float smallest = 0;
  };
  static TextSizes TextPixelSizes(const Text& text, float canvasToPixels);
  // Brings the layout of every active canvas up to date: laid out again when something it reads
  // changed since the last layout (see RectTransform), else left standing. Input and the draw
  // list do this themselves.
  static void UpdateLayout();
  // The topmost graphic that takes presses at a screen point; null when none.
  static Graphic* Raycast(Vector2 screenPoint);
  static bool IsOverWidget(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
  // Whether the layout reads right to left (mirrored, see RectTransform). The localization
  // package sets it with every change of language; a change lays out every canvas at once.
  static void SetRightToLeft(bool rightToLeft);
  static bool IsRightToLeft();
  // The button a press at the point would go to (it may not be interactable); null when none.
  static Button* ButtonAt(Vector2 screenPoint);
  static void CollectDrawList(std::vector<UIDrawItem>& out);
};

template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::pair<Image::FillMethod, const char*> kNames[] = {
      {Image::FillMethod::None, "None"},
      {Image::FillMethod::Horizontal, "Horizontal"},
      {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial360, "Radial360"}};
};
template <>
struct FieldCodec<Image::FillMethod, void> : NamedEnumCodec<Image::FillMethod> {};
template <>
struct EnumNames<Text::Alignment> {
  using A = Text::Alignment;
  static constexpr std::pair<A, const char*> kNames[] = {
      {A::UpperLeft, "UpperLeft"},       {A::UpperCenter, "UpperCenter"},
      {A::UpperRight, "UpperRight"},     {A::MiddleLeft, "MiddleLeft"},
      {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
      {A::LowerLeft, "LowerLeft"},       {A::LowerCenter, "LowerCenter"},
      {A::LowerRight, "LowerRight"}};
};
template <>
struct FieldCodec<Text::Alignment, void> : NamedEnumCodec<Text::Alignment> {};
template <>
struct FieldCodec<AnimProperty, void> : NamedEnumCodec<AnimProperty> {};

}  // namespace vel
