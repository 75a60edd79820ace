// Widget rectangles: anchors, pivots and sizes against the 1080x1920 reference, scaled to the
// screen by the canvas, and kept in step with moves of the node itself; hit tests reuse the
// layout until something it reads changes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/UiSystem.h"
#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::UiWorld;

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST(LayoutTest, AnchoredWidgetsAtTwoScreenSizes) {
  struct Screen {
    Vector2 size;
    float scale;    // width match: screen width / 1080
    float canvasH;  // canvas units
  };
  const Screen screens[] = {{{1080, 1920}, 1.0f, 1920}, {{540, 1170}, 0.5f, 2340}};
  for (const Screen& s : screens) {
    UiWorld w(s.size);
    std::string at = std::to_string(int(s.size.x)) + "x" + std::to_string(int(s.size.y));
    // Top-right corner, 50 units in from each edge, 200x100.
    Node* corner = w.Widget("Corner", w.canvas, {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {200, 100});
    // A bottom bar stretched across the width, 300 tall, inset 20 on each side.
    Node* bar = w.Widget("Bar", w.canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 300});
    // A child centred in the bar, half its width.
    Node* half = w.Widget("Half", bar, {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UI::UpdateLayout();
    float k = s.scale;
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(), s.size.x - 250 * k,
               s.size.y - 150 * k, 200 * k, 100 * k, at + " corner");
    ExpectRect(bar->GetComponent<RectTransform>()->ScreenRect(), 20 * k, 0, s.size.x - 40 * k,
               300 * k, at + " bar");
    ExpectRect(half->GetComponent<RectTransform>()->ScreenRect(), 20 * k + (1040 * k) * 0.25f, 0,
               1040 * k * 0.5f, 300 * k, at + " half of the bar");
    EXPECT_NEAR(w.canvas->GetComponent<Canvas>()->Size().y, s.canvasH, 0.01f) << at;
    // A node's world position is its pivot in screen pixels.
    EXPECT_NEAR(corner->Position().x, s.size.x - 50 * k, 0.01f) << at;
    EXPECT_NEAR(corner->Position().y, s.size.y - 50 * k, 0.01f) << at;
  }
}

TEST(LayoutTest, ScreenChangesScaleAndNodeMovesStayInStep) {
  UiWorld w;
  Node* panel =
      w.Widget("Panel", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
  auto* rt = panel->GetComponent<RectTransform>();
  // The screen turns wider: matching the height instead keeps the layout's height.
  w.canvas->GetComponent<Canvas>()->SetMatchWidthOrHeight(1);
  Device::Current().SetScreenSize({1440, 1920});
  UI::UpdateLayout();
  ExpectRect(rt->ScreenRect(), 720 - 400, 960 - 300, 800, 600, "height matched");

  // A scale tween on the panel scales about its pivot, the way pop-ups open.
  panel->SetLocalScale({0.25f, 0.25f, 1});
  ExpectRect(rt->ScreenRect(), 720 - 100, 960 - 75, 200, 150, "scaled to a quarter");
  panel->SetLocalScale({1, 1, 1});

  // Moving the node (a position tween) is read back into anchoredPosition ...
  panel->SetPosition({820, 960, 0});
  UI::UpdateLayout();
  EXPECT_NEAR(rt->AnchoredPosition().x, 100, 0.01f);
  // ... and setting anchoredPosition moves the node at once.
  rt->SetAnchoredPosition({-100, 50});
  EXPECT_NEAR(panel->Position().x, 620, 0.01f);
  EXPECT_NEAR(panel->Position().y, 1010, 0.01f);
  // The anchored position survives a screen change, not the pixel position.
  Device::Current().SetScreenSize({1080, 1920});
  UI::UpdateLayout();
  EXPECT_NEAR(panel->Position().x, 540 - 100, 0.01f);
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{-100, 50}));

  // A view instantiated under the canvas is laid out as it arrives, before any frame.
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  ExpectRect(view->GetComponent<RectTransform>()->ScreenRect(), 0, 0, 1080, 1920, "full screen");
  ExpectRect(view->Find("Panel/CloseBtn")->GetComponent<RectTransform>()->ScreenRect(),
             540 + 400 - 100, 960 + 300 - 100, 100, 100, "close button in the panel's corner");
}

// Two hit tests in one frame at the centre of the screen, a change between them: the second sees
// the change (no stale layout), and a hit test with nothing changed lays nothing out again.
TEST(LayoutTest, HitTestsSeeEveryChangeBetweenThem) {
  struct Scene {
    UiWorld& w;
    Node* box;     // 200x200 over the centre, stretched over its holder
    Node* holder;  // 200x200 at the centre, letting presses through
    RectTransform* Rt(Node* n) { return n->GetComponent<RectTransform>(); }
  };
  struct Case {
    const char* change;
    std::function<void(Scene&)> make;
    const char* hitAfter;  // the node hit at `at` after the change ("" for none)
    // Where both hit tests look (the box is over it before the change), once `setup` ran.
    Vector2 at{540, 960};
    std::function<void(Scene&)> setup = [](Scene&) {};
  };
  const Case cases[] = {
      {"the box shrunk to nothing",
       [](Scene& s) {
         s.Rt(s.box)->SetSizeDelta({-200, -200});
       },
       ""},
      {"the box's anchors moved to a corner",
       [](Scene& s) {
         s.Rt(s.box)->SetAnchorMin({0, 0});
         s.Rt(s.box)->SetAnchorMax({0, 0});
       },
       ""},
      {"the holder's pivot moved off the centre (the box moves with it)",
       [](Scene& s) {
         s.Rt(s.holder)->SetPivot({-1, -1});
       },
       ""},
      {"the holder shrunk (the box stretches with it)",
       [](Scene& s) {
         s.Rt(s.holder)->SetSizeDelta({-200, -200});
       },
       ""},
      {"a cover made over the box",
       [](Scene& s) {
         s.w.Widget("Cover", s.w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                    {50, 50});
       },
       "Cover"},
      {"a hidden cover shown", [](Scene& s) { s.w.canvas->Find("Hidden")->SetActive(true); },
       "Hidden"},
      {"the box moved under an empty holder at the centre (it stretches to nothing)",
       [](Scene& s) { s.box->SetParent(s.w.canvas->Find("Dot"), false); }, ""},
      {"the holder's rectangle destroyed (the box stretches over nothing)",
       [](Scene& s) { Destroy(s.Rt(s.holder)); }, ""},
      // The holder to the right of the centre, looked at there; mirrored it shows on the left.
      {"the layout turned right to left",
       [](Scene&) { UI::SetRightToLeft(true); },
       "",
       {840, 960},
       [](Scene& s) {
         s.Rt(s.holder)->SetAnchoredPosition({300, 0});
       }},
      // Half the pixels, the same canvas units: the holder is 100 pixels wide about (270, 960).
      {"the screen made half as wide",
       [](Scene&) {
         Device::Current().SetScreenSize({540, 1920});
       },
       ""},
      // The holder 150 units right of the centre; at half the scale it no longer reaches the
      // point looked at.
      {"the canvas scaled to half",
       [](Scene& s) {
         s.w.canvas->GetComponent<Canvas>()->SetReferenceResolution({2160, 3840});
       },
       "",
       {690, 960},
       [](Scene& s) {
         s.Rt(s.holder)->SetAnchoredPosition({150, 0});
       }},
  };
  for (const Case& c : cases) {
    UiWorld w;
    Node* holder = w.Widget("Holder", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {200, 200}, false);
    Node* box = w.Widget("Box", holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    w.Widget("Dot", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    w.Widget("Hidden", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50})
        ->SetActive(false);
    UiSystem& ui = UiSystem::Of(*w.engine);
    Scene s{w, box, holder};
    c.setup(s);
    Graphic* first = ui.Raycast(c.at);
    ASSERT_TRUE(first && first->GetNode() == box) << c.change;
    int layouts = ui.LayoutsMade();
    c.make(s);
    // No frame runs between the two hit tests.
    Graphic* after = ui.Raycast(c.at);
    EXPECT_EQ(after ? after->GetNode()->name : std::string(), c.hitAfter) << c.change;
    EXPECT_GT(ui.LayoutsMade(), layouts) << c.change;
    // With nothing changed since, the next hit test reuses that layout.
    int now = ui.LayoutsMade();
    EXPECT_EQ(ui.Raycast(c.at), after) << c.change;
    EXPECT_EQ(ui.LayoutsMade(), now) << c.change;
  }
}

}  // namespace
}  // namespace vel
