// Touches and keys from the event queue, the over-a-widget rule, button clicks by press and
// release, list drags, and the headless commands that drive them.
#include <gtest/gtest.h>

#include "engine/input/InputCommands.h"
#include "engine/input/InputSystem.h"
#include "platform/input.h"
#include "platform/log.h"
#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::PopupProbe;
using test::UiWorld;

// Drives input from queued events to what the game sees: a test pushes presses, moves, releases or
// keys, steps the engine with RunFrames, then reads the Input state, a button's listener count or
// a command's JSON answer. Events are taken up as frames run, so every check depends on how many
// frames went before it. The helper here flattens the current touches into id:phase pairs, which
// lets one string stand for a whole frame: "0:3 1:2" is finger 0 ended and finger 1 stationary.
std::string Phases() {
  std::string s;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" +
         std::to_string(static_cast<int>(t.phase));
  }
  return s;
}

// A finger's events are spread over frames so that none hides the phase before it, but one finger
// does not hold up another: finger 1's press is queued last and still shows in frame 1. Finger 0
// goes through began (0), moved (1) and ended (3) in three frames and is gone in the fourth, while
// finger 1 rests at stationary (2).
TEST(InputTest, TouchPhasesOnePressOrReleasePerFingerAndFrame) {
  UiWorld w;
  InputSystem& in = InputSystem::Of(*w.engine);
  // Everything queued at once still shows every phase, a frame each.
  in.PushPress(0, {100, 100});
  in.PushMove(0, {110, 100});
  in.PushMove(0, {130, 90});
  in.PushRelease(0);
  in.PushPress(1, {500, 500});
  std::vector<std::string> frames;
  std::vector<Vector2> deltas;
  for (int i = 0; i < 5; ++i) {
    w.engine->RunFrames(1);
    frames.push_back(Phases());
    deltas.push_back(Input::touchCount() ? Input::GetTouch(0).deltaPosition : Vector2{});
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"0:0 1:0", "0:1 1:2", "0:3 1:2", "1:2", "1:2"}));
  // Both moves share frame 2: from (100, 100) by way of (110, 100) to (130, 90) makes (30, -10).
  EXPECT_EQ(deltas[1], (Vector2{30, -10})) << "moves in one frame add up";
  // The argument is an index into the current touches and not a finger id: with finger 0 gone,
  // index 0 is finger 1.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{500, 500}));
  EXPECT_EQ(Input::GetTouch(7).phase, TouchPhase::Canceled) << "out of range: an empty touch";
  in.PushCancel(1);
  w.engine->RunFrames(2);
  EXPECT_EQ(Input::touchCount(), 0);

  // Keys, named buttons and axes.
  in.PushKey(KeyCode::Space, true);
  in.PushKey(KeyCode::Space, false);
  in.PushKey(KeyCode::D, true);
  // Space goes down and up in one batch, yet as with touches the press shows in this frame and the
  // release in the next.
  w.engine->RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * 0.02f, 1e-5f) << "3 units a second";
  w.engine->RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown()) << "a key going up is no key going down";
  w.engine->RunFrames(20);
  // 22 frames of 0.02 s at 3 units a second would come to 1.32, so the axis has stopped at its
  // limit of 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  in.PushKey(KeyCode::D, false);
  in.PushKey(KeyCode::A, true);
  w.engine->RunFrames(1);
  // A plain step from 1.0 would leave 0.94; starting again from 0 gives 0 - 3 * 0.02 = -0.06.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-5f) << "a reversal snaps through 0";
  EXPECT_TRUE(Input::anyKeyDown());
  in.PushMousePosition({10, 10});
  in.PushMousePosition({30, 5});
  w.engine->RunFrames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_EQ(Input::mousePosition(), (Vector2{30, 5}));
  // The capture has to exist before the first read, as that is the one that logs.
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_EQ(log.Lines().size(), 1u) << "an unknown axis is reported once";
  EXPECT_EQ(Input::KeyFromName("LeftControl"), KeyCode::LeftControl);
  EXPECT_EQ(Input::KeyName(KeyCode::Mouse2), "Mouse2");
}

// Each point is asked in two ways that must agree: through a finger pressed there, which needs a
// frame to be taken up, and through UI::Raycast, which needs no finger. Points have y growing
// upwards, with the canvas centre at (540, 960).
TEST(InputTest, AFingerIsOverAWidgetOnlyWhereOneTakesPresses) {
  UiWorld w;
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  view->GetComponent<Image>()->raycastTarget = false;  // the dimmer lets taps through
  view->Find("Panel/CloseBtn")->GetComponent<Button>()->onClick.calls.clear();  // stays open
  Node* hidden = w.Widget("Hidden", w.canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  hidden->SetActive(false);
  Node* label = Node::Create("Label", w.canvas);
  label->AddComponent<RectTransform>()->SetSizeDelta({1080, 100});
  label->AddComponent<Text>()->text = "labels let presses through";
  // The label's centre is at y 960 - 800 = 160 and it spans 110 to 210, so the case at (540, 160)
  // does lie on it.
  label->GetComponent<RectTransform>()->SetAnchoredPosition({0, -800});
  // A list clips its rows: a row scrolled out of the viewport takes no presses there.
  Node* clip = w.Widget("Clip", w.canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 1700}, {200, 50});
  clip->GetComponent<Image>()->raycastTarget = false;
  clip->AddComponent<RectMask>();
  // The mask spans y 1700 to 1750 with its centre at 1725. This child sits 100 above that, from
  // 1800 to 1850, so (540, 1825) is inside the child but outside the mask.
  w.Widget("Inside", clip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {50, 50});

  struct Case {
    Vector2 at;
    bool over;
    const char* widget;
  };
  const Case cases[] = {
      {{540, 960}, true, "Canvas/Popup/Panel"},
      {{900, 1220}, true, "Canvas/Popup/Panel/CloseBtn"},
      {{540, 1200}, true, "Canvas/Popup/Panel"},  // the title text is no target; its panel is
      {{50, 50}, false, ""},                      // the inactive widget
      {{540, 160}, false, ""},                    // the label
      {{540, 1825}, false, ""},                   // a child outside its mask
      {{20, 1900}, false, ""},                    // the dimmer
  };
  for (const Case& c : cases) {
    InputSystem::Of(*w.engine).PushPress(3, c.at);
    w.engine->RunFrames(1);
    EXPECT_EQ(Input::IsPointerOverWidget(3), c.over) << c.at.x << "," << c.at.y;
    Graphic* g = UI::Raycast(c.at);
    EXPECT_EQ(g ? g->GetNode()->Path() : "", c.widget);
    InputSystem::Of(*w.engine).PushRelease(3);
    // The first frame reports the release and the second drops the touch, which frees finger 3 for
    // the next case.
    w.engine->RunFrames(2);
  }
  EXPECT_FALSE(Input::IsPointerOverWidget(3)) << "a finger that is up is over nothing";
  // Order: the last sibling, drawn on top, takes the press.
  Node* cover =
      w.Widget("Cover", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  EXPECT_EQ(UI::Raycast({540, 960})->GetNode(), cover);
  // As first sibling the cover is drawn beneath the popup, so the same point now reaches the
  // panel.
  cover->SetAsFirstSibling();
  EXPECT_EQ(UI::Raycast({540, 960})->GetNode()->name, "Panel");
}

TEST(InputTest, PressAndReleaseOverTheSameButtonClicks) {
  UiWorld w;
  InputSystem& in = InputSystem::Of(*w.engine);
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  auto* probe = view->GetComponent<PopupProbe>();
  Button* close = probe->closeBtn.Get();
  // The calls that come with the view close it on a click, which would destroy the button that
  // close points to. The listener added below is the only one left to run.
  close->onClick.calls.clear();
  int clicks = 0;
  close->onClick.AddListener([&] { ++clicks; });
  const Vector2 on{890, 1210}, off{300, 900};
  // The press gets a frame to itself so that IsPressed can be read while the finger is down. The
  // move and the release then take a frame each, and the third frame lets the touch leave before
  // finger 0 is used again.
  auto gesture = [&](Vector2 from, Vector2 to) {
    in.PushPress(0, from);
    w.engine->RunFrames(1);
    bool pressedTint = close->IsPressed();
    if (!(to == from)) in.PushMove(0, to);
    in.PushRelease(0);
    w.engine->RunFrames(3);
    return pressedTint;
  };
  EXPECT_TRUE(gesture(on, on));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(close->IsPressed());
  EXPECT_EQ(in.LastClick(0), "Canvas/Popup/Panel/CloseBtn");
  gesture(on, off);  // slid off before the release
  gesture(off, on);  // pressed elsewhere
  EXPECT_EQ(clicks, 1);
  close->interactable = false;
  EXPECT_FALSE(gesture(on, on));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UI::ButtonAt(on), close) << "a disabled button still covers what is under it";
  close->interactable = true;
  // Two fingers: each release clicks only what that finger pressed.
  in.PushPress(0, on);
  in.PushPress(1, off);
  w.engine->RunFrames(1);
  // Finger 1 ends over the button but began elsewhere, so it clicks nothing, and it must not use
  // up the press finger 0 still holds.
  in.PushRelease(1, on);
  w.engine->RunFrames(1);
  EXPECT_EQ(clicks, 1);
  in.PushRelease(0);
  w.engine->RunFrames(1);
  EXPECT_EQ(clicks, 2);
}

// The list is 600 high around y 960, so its top edge is at 1260 and row 0 covers 1160 to 1260. The
// short press at 1200 therefore lands on row 0.
TEST(InputTest, ADragOverAListScrollsItAndCancelsTheRowPress) {
  UiWorld w;
  InputSystem& in = InputSystem::Of(*w.engine);
  Node* n =
      w.Widget("List", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
  Node* tmpl = w.Widget("Row", n, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
  tmpl->AddComponent<Button>();
  tmpl->SetActive(false);
  auto* list = n->AddComponent<ScrollList>();
  list->rowTemplate = tmpl;
  // With inertia the list could glide on after the release, and the offset would no longer equal
  // the finger's travel.
  list->inertia = false;
  int clicks = 0;
  // All rows feed one counter, so a click on whichever row the drag started from would be noticed.
  list->onCreateRow = [&](Node& row) {
    row.GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  };
  list->SetRowCount(50);
  // A short press on a row clicks it.
  in.PushPress(0, {540, 1200});
  in.PushRelease(0);
  w.engine->RunFrames(2);
  EXPECT_EQ(clicks, 1);
  // A drag up by 300 pixels scrolls 300 units and is no click.
  in.PushPress(0, {540, 1000});
  // The last moves pass the list's top edge at 1260 and still count: 1300 - 1000 = 300.
  for (int y = 1000; y <= 1300; y += 50) in.PushMove(0, {540, static_cast<float>(y)});
  in.PushRelease(0);
  w.engine->RunFrames(12);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(list->ScrollOffset(), 300, 0.01f);
  // An offset of 300 over rows 100 high puts rows 0 to 2 out of view.
  EXPECT_EQ(list->VisibleRows().front(), 3);
}

// The test never steps the engine itself: a command's answer already reflects the event it sent.
// Clicking the close button destroys the popup, which turns the Ref false, so a new view is made
// before the next part.
TEST(InputTest, HeadlessCommandsPressMoveReleaseTapAndClick) {
  UiWorld w;
  HeadlessRunner runner(*w.engine);
  AddInputCommands(runner, *w.engine);
  Ref<Node> view = Resources::InstantiateView("Views/Test/Popup");
  int clicks = 0;
  auto counted = [&clicks](Node* v) {
    v->Find("Panel/CloseBtn")->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  };
  counted(view);
  Json r = runner.Execute("press 890 1210");
  EXPECT_TRUE(r["ok"]);
  EXPECT_TRUE(r["overWidget"]);
  EXPECT_EQ(r["widget"], "Canvas/Popup/Panel/CloseBtn");
  EXPECT_FALSE(runner.Execute("press 1 1")["ok"]) << "finger 0 is already down";
  EXPECT_TRUE(runner.Execute("move 895 1215")["ok"]);
  r = runner.Execute("release");
  EXPECT_EQ(r["clicked"], "Canvas/Popup/Panel/CloseBtn");
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(view) << "its content call closed the view";
  EXPECT_FALSE(runner.Execute("release")["ok"]);
  // Finger 2 was never pressed, so there is nothing to move.
  EXPECT_FALSE(runner.Execute("move 1 1 2")["ok"]);

  view = Resources::InstantiateView("Views/Test/Popup");
  r = runner.Execute("tap 20 20 4");
  EXPECT_TRUE(r["ok"]);
  EXPECT_TRUE(r["overWidget"]) << "the dimmer covers the screen";
  EXPECT_TRUE(r["clicked"].is_null());
  EXPECT_EQ(runner.Execute("tap 890 1210")["clicked"], "Canvas/Popup/Panel/CloseBtn");

  view = Resources::InstantiateView("Views/Test/Popup");
  counted(view);
  clicks = 0;
  struct Case {
    std::string line;
    std::string error;  // "" for success
  };
  // A plain pointer, good only until the last click below closes the view.
  Node* btn = view->Find("Panel/CloseBtn");
  const Case cases[] = {
      {"click Canvas/Popup/Nowhere", "click: no node 'Canvas/Popup/Nowhere'"},
      {"click Canvas/Popup/Panel", "click: 'Canvas/Popup/Panel' has no Button"},
      {"click", "usage: click NODE/PATH"},
      {"tap 10", "usage: tap X Y [FINGER]"},
      {"press 10 nan", "usage: press X Y [FINGER]"},
      {"press 10 10 -1", "usage: press X Y [FINGER]"},
  };
  for (const Case& c : cases) {
    r = runner.Execute(c.line);
    EXPECT_FALSE(r["ok"]) << c.line;
    EXPECT_EQ(r["error"], c.error) << c.line;
  }
  btn->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(runner.Execute("click Canvas/Popup/Panel/CloseBtn")["error"],
            "click: the button 'Canvas/Popup/Panel/CloseBtn' is not interactable");
  btn->GetComponent<Button>()->interactable = true;
  btn->SetActive(false);
  // The bare name finds the node even while it is inactive, and the error answers with its full
  // path.
  EXPECT_EQ(runner.Execute("click CloseBtn")["error"],
            "click: 'Canvas/Popup/Panel/CloseBtn' is inactive");
  btn->SetActive(true);
  r = runner.Execute("click Canvas/Popup/Panel/CloseBtn");
  EXPECT_TRUE(r["ok"]);
  // The counter was reset before the refused commands, so 1 also shows that none of them reached
  // the listener.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace vel
