// The gesture managers: the double-tap window, what one finger raises frame by frame, widgets
// that swallow touches, handlers whose owners are gone, and the camera pinch with its rebound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/input/GlobalTouchManager.h"
#include "game/input/GlobalTouchManager2.h"
#include "game/input/GlobalTouchManager3.h"
#include "game/input/TouchTools.h"
#include "platform/camera.h"
#include "support/UiTestSupport.h"

namespace vel::test {
namespace {

// Writes every gesture event it hears as a word.
class GestureLog : public Component {
  VEL_COMPONENT(GestureLog)
 public:
  std::vector<std::string> heard;
  // Only the whole part of x is written, which lets the tests compare words exactly without float
  // formatting.
  void Down(Vector3 p) { heard.push_back("down@" + std::to_string(int(p.x))); }
  void Up() { heard.push_back("up"); }
  // A drag must arrive as a direction of length 1. A raw pixel difference such as (40, 0) would be
  // written as "move(not unit)" and fail the expected list.
  void Move(Vector3 d) {
    heard.push_back(std::abs(d.Magnitude() - 1.0f) < 1e-5f ? "move" : "move(not unit)");
  }
  void Single(Vector3) { heard.push_back("single"); }
  void Double(Vector3) { heard.push_back("double"); }
  // Removes itself while the event is still being raised, so the event's handler list has to stand
  // a change in the middle of a raise.
  void UpOnce() {
    heard.push_back("up-once");
    GlobalTouchManager::TouchUpEvent.Remove(this, &GestureLog::UpOnce);
  }
  void ListenAll() {
    GlobalTouchManager::TouchDownEvent.Add(this, &GestureLog::Down);
    GlobalTouchManager::TouchUpEvent.Add(this, &GestureLog::Up);
    GlobalTouchManager::TouchMoveEvent.Add(this, &GestureLog::Move);
    GlobalTouchManager::SingleTapEvent.Add(this, &GestureLog::Single);
    GlobalTouchManager::DoubleTapEvent.Add(this, &GestureLog::Double);
  }
  // The events belong to the class and not to a manager object, so handlers left in them would
  // outlast this component and its engine. One RemoveOwner call drops every handler the owner has
  // in that event.
  void onTeardown() override {
    GlobalTouchManager::TouchDownEvent.RemoveOwner(this);
    GlobalTouchManager::TouchUpEvent.RemoveOwner(this);
    GlobalTouchManager::TouchMoveEvent.RemoveOwner(this);
    GlobalTouchManager::SingleTapEvent.RemoveOwner(this);
    GlobalTouchManager::DoubleTapEvent.RemoveOwner(this);
  }
};
VEL_REGISTER_COMPONENT(GestureLog, [](auto&) {});

// A listener that never removes its handlers, as a scene object destroyed with its scene.
class ForgetfulListener : public Component {
  VEL_COMPONENT(ForgetfulListener)
 public:
  int* calls = nullptr;  // outside the object, so a call after its destruction would show
  void Single(Vector3) { ++*calls; }
};
VEL_REGISTER_COMPONENT(ForgetfulListener, [](auto&) {});

struct GestureWorld : UiWorld {
  GestureWorld() {
    manager = Node::Create("Gestures")->AddComponent<GlobalTouchManager>();
    listener = Node::Create("Listener")->AddComponent<GestureLog>();
    listener->ListenAll();
    engine->RunFrames(1);
  }
  InputSystem& In() { return InputSystem::Of(*engine); }
  GlobalTouchManager* manager = nullptr;
  GestureLog* listener = nullptr;
};

// In the third case the end at 0.03 s is too close to the first to pair with it but becomes the
// new start, so 0.33 s is 0.3 s later and completes a double. In the fourth the double at 0.3 s
// uses up its pair, so the end at 0.6 s counts as a first one again.
TEST(GestureManagersTest, TouchEndsMakeSingleAndDoubleTapsByTheirSpacing) {
  struct Case {
    const char* what;
    std::vector<double> ends;  // seconds of game time after the first end
    std::vector<bool> doubles;
  } cases[] = {
      {"0.3 s apart: the second completes a double", {0, 0.3}, {false, true}},
      {"0.03 s apart: too quick, two singles", {0, 0.03}, {false, false}},
      {"0.03 s then 0.3 s: the window restarted from the second",
       {0, 0.03, 0.33},
       {false, false, true}},
      {"three 0.3 s apart: a double closes the window", {0, 0.3, 0.6}, {false, true, false}},
      {"0.7 s apart: past the window", {0, 0.7}, {false, false}},
  };
  for (const Case& c : cases) {
    Engine::Options o = TestOptions();
    o.fixedStep = 10'000;
    // Each case gets its own engine and manager, so the last touch end of one case cannot pair
    // with the first of the next.
    Engine engine(o, nullptr, std::make_unique<FixedDevice>());
    auto* m = Node::Create("Gestures")->AddComponent<GlobalTouchManager>();
    engine.Advance(1.0);
    double start = Time::GameTime();
    std::vector<bool> got;
    for (double at : c.ends) {
      // Advances by what is left until the target time, measured from the common start, so
      // rounding to whole frames does not add up over several ends.
      engine.Advance(start + at - Time::GameTime());
      // No touch is fed in here: the call itself stands for a touch end. It both answers and
      // remembers the time, so it must be made exactly once for each end.
      got.push_back(m->IsDoubleClick());
    }
    EXPECT_EQ(got, c.doubles) << c.what;
  }
}

// A move is raised only in a frame where the finger changed place, so the second frame after the
// last move adds nothing. The single tap still follows the up, although the finger travelled 40
// and then 100 pixels.
TEST(GestureManagersTest, OneFingerRaisesDownMovesUpAndATap) {
  GestureWorld w;
  w.In().PushPress(0, {300, 300});
  w.engine->RunFrames(3);  // resting: nothing after the down
  w.In().PushMove(0, {340, 300});
  w.engine->RunFrames(1);
  w.In().PushMove(0, {340, 200});
  w.engine->RunFrames(2);
  w.In().PushRelease(0);
  w.engine->RunFrames(2);
  EXPECT_EQ(w.listener->heard,
            (std::vector<std::string>{"down@300", "move", "move", "up", "single"}));
  EXPECT_EQ(GlobalTouchManager::GetInstance(), w.manager);
}

// The press and the move both fall inside the 400 by 400 widget, so neither the down, the drag nor
// the closing up and tap may be heard.
TEST(GestureManagersTest, TouchesOverAWidgetNeverReachTheEvents) {
  GestureWorld w;
  w.Widget("Button", w.canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
  w.engine->RunFrames(1);
  w.In().PushPress(0, {100, 100});
  w.engine->RunFrames(1);
  w.In().PushMove(0, {150, 120});
  w.engine->RunFrames(1);
  w.In().PushRelease(0);
  w.engine->RunFrames(2);
  // The streamed front() is evaluated only when the check fails, which means the list has an
  // entry; on an empty list it is never reached.
  EXPECT_TRUE(w.listener->heard.empty()) << w.listener->heard.front();
}

TEST(GestureManagersTest, DeactivatingRaisesOneTouchUpAndTeardownClearsTheInstance) {
  GestureWorld w;
  // The up is raised inside this call, as no frame runs before the check, and it comes even though
  // no finger was down. Listeners can therefore get an up without a down before it.
  w.manager->GetNode()->SetActive(false);
  EXPECT_EQ(w.listener->heard, std::vector<std::string>{"up"});
  Destroy(w.manager->GetNode());
  w.engine->RunFrames(1);
  EXPECT_EQ(GlobalTouchManager::GetInstance(), nullptr);
}

TEST(GestureManagersTest, HandlersOfDestroyedOwnersAreSkippedAndRemovedByOwner) {
  GestureWorld w;
  auto* second = Node::Create("Second")->AddComponent<GestureLog>();
  // Added before Up, so the first raise gives "up-once" and then "up", and the second raise gives
  // "up" alone.
  GlobalTouchManager::TouchUpEvent.Add(second, &GestureLog::UpOnce);
  GlobalTouchManager::TouchUpEvent.Add(second, &GestureLog::Up);
  GlobalTouchManager::TouchUpEvent.Raise();
  GlobalTouchManager::TouchUpEvent.Raise();
  EXPECT_EQ(second->heard, (std::vector<std::string>{"up-once", "up", "up"}))
      << "in the order added; removing itself applies from the next raise";

  // An owner destroyed without removing its handlers (as a scene torn down under a manager
  // that is still raising) is skipped, not called.
  int staleCalls = 0;
  auto* stale = Node::Create("Stale")->AddComponent<ForgetfulListener>();
  stale->calls = &staleCalls;
  GlobalTouchManager::SingleTapEvent.Add(stale, &ForgetfulListener::Single);
  // Shows that the handler works while its owner lives; without this, the unchanged count after
  // the destruction would prove nothing.
  GlobalTouchManager::SingleTapEvent.Raise({});
  ASSERT_EQ(staleCalls, 1);
  int before = GlobalTouchManager::SingleTapEvent.Count();
  Destroy(stale->GetNode());
  w.engine->RunFrames(1);  // its memory is freed after the frame
  GlobalTouchManager::SingleTapEvent.Raise({});
  EXPECT_EQ(staleCalls, 1) << "a destroyed owner is not called";
  EXPECT_EQ(GlobalTouchManager::SingleTapEvent.Count(), before - 1) << "and is dropped";

  GlobalTouchManager::TouchUpEvent.RemoveOwner(second);
  // Both logs still hold words from the two raises above, so they are emptied to let the next
  // raise speak for itself.
  w.listener->heard.clear();
  second->heard.clear();
  GlobalTouchManager::TouchUpEvent.Raise();
  EXPECT_TRUE(second->heard.empty());
  EXPECT_EQ(w.listener->heard, std::vector<std::string>{"up"}) << "other owners stay";
}

TEST(GestureManagersTest, ReducedManagerRaisesOnlyDownAndUp) {
  UiWorld w;
  Node::Create("Gestures2")->AddComponent<GlobalTouchManager2>();
  auto* log = Node::Create("Listener")->AddComponent<GestureLog>();
  // This event passes no position, so Up is used as its handler and the word "up" stands here for
  // the down; "up-once" stands for the release.
  GlobalTouchManager2::TouchDownEvent.Add(log, &GestureLog::Up);
  GlobalTouchManager2::TouchUpEvent.Add(log, &GestureLog::UpOnce);
  w.engine->RunFrames(1);
  InputSystem& in = InputSystem::Of(*w.engine);
  in.PushPress(0, {500, 500});
  in.PushMove(0, {600, 500});
  // Press, move and release are queued before any frame runs, and the four frames afterwards must
  // still deliver both the down and the up, with no word for the move.
  in.PushRelease(0);
  w.engine->RunFrames(4);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"up", "up-once"}));
}

// Pinching moves the size by a fraction of the way to a target, which is the size minus the spread
// in pixels / 100. From 8 with 200 to 300 px the target is 7, giving 8 - 0.4 = 7.6. Rebound eases
// towards the nearer limit only when outside: 13 with a limit of 12 gives 13 - 0.4 = 12.6, while 8
// stays.
TEST(GestureManagersTest, CameraPinchFiguresAndRebound) {
  EXPECT_FLOAT_EQ(TouchTools::PinchCameraSize(8, 200, 300, 0.4f), 7.6f)
      << "a 100 px spread lowers the target by 1; 40 % of the way there";
  EXPECT_FLOAT_EQ(TouchTools::PinchCameraSize(4.5f, 200, 300, 0.4f), 4.5f)
      << "a target of 3.6 or less leaves the size alone";
  EXPECT_FLOAT_EQ(TouchTools::PinchCameraSize(13, 300, 0, 0.4f), 13.133334f)
      << "the target stops at 13.333334";
  EXPECT_FLOAT_EQ(TouchTools::ReboundCameraSize(13, 4, 12, 0.4f), 12.6f);
  EXPECT_FLOAT_EQ(TouchTools::ReboundCameraSize(3.6f, 4, 12, 0.4f), 3.76f);
  EXPECT_FLOAT_EQ(TouchTools::ReboundCameraSize(8, 4, 12, 0.4f), 8.0f);

  // The same through two real fingers, and the ease back once they lift.
  UiWorld w;
  auto* cam = Node::Create("Cam")->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 8;
  auto* zoom = Node::Create("Zoom")->AddComponent<GlobalTouchManager3>();
  zoom->selectedCam = cam;
  InputSystem& in = InputSystem::Of(*w.engine);
  in.PushPress(0, {400, 900});
  in.PushPress(1, {600, 900});
  // The first frame with both fingers down only sets the starting distance of 200 px; the size
  // changes once the distance does.
  w.engine->RunFrames(1);
  in.PushMove(1, {700, 900});
  w.engine->RunFrames(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.6f);
  cam->orthographicSize = 13;
  in.PushRelease(0);
  in.PushRelease(1);
  // In the first of these frames the distance is unchanged, so the size stays at 13. The second
  // makes one rebound step to 12.6. A further frame would ease again and miss the expected figure.
  w.engine->RunFrames(2);  // the release frame still has two touches
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12.6f);
}

// Spreading the fingers enlarges the model, the reverse of the camera size, again by 1 for 100 px.
// In the last case 50 px less gives a candidate of 0.5 - 0.5 = 0, below the minimum of 0.05, so
// the scale is kept and not clamped.
TEST(GestureManagersTest, ModelPinchScalesWithinItsLimits) {
  EXPECT_EQ(TouchTools::PinchModelScale({1, 1, 1}, 100, 200, 0.05f, 2, 0.4f),
            (Vector3{1.4f, 1.4f, 1.4f}));
  EXPECT_EQ(TouchTools::PinchModelScale({1.9f, 1.9f, 1.9f}, 0, 500, 0.05f, 2, 0.5f),
            (Vector3{1.95f, 1.95f, 1.95f}))
      << "the candidate is clamped to 2 before the step";
  EXPECT_EQ(TouchTools::PinchModelScale({0.5f, 0.5f, 0.5f}, 100, 50, 0.05f, 2, 0.4f),
            (Vector3{0.5f, 0.5f, 0.5f}))
      << "a candidate at or below the minimum changes nothing";
}

}  // namespace
}  // namespace vel::test
