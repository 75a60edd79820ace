// The orbit camera: drags that begin on widgets, the tilt limit, the pinch and zoom limits, no
// target, and the drag state across a disabled spell (a flight).
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/cameras/UltimateOrbitCamera.h"
#include "platform/log.h"
#include "support/UiTestSupport.h"

namespace vel::test {
namespace {

class OrbitEvents : public Component {
  VEL_COMPONENT(OrbitEvents)
 public:
  int downs = 0, ups = 0, moves = 0;
  void Down(Vector3) { ++downs; }
  void Up() { ++ups; }
  void Move(Vector3) { ++moves; }
  void onCreate() override {
    UltimateOrbitCamera::TouchDownEvent.Add(this, &OrbitEvents::Down);
    UltimateOrbitCamera::TouchUpEvent.Add(this, &OrbitEvents::Up);
    UltimateOrbitCamera::TouchMoveEvent.Add(this, &OrbitEvents::Move);
  }
};
VEL_REGISTER_COMPONENT(OrbitEvents, [](auto&) {});

struct OrbitWorld : UiWorld {
  explicit OrbitWorld(bool withTarget = true) {
    body = Node::Create("Body");
    body->SetPosition({3, 0, 0});
    orbit = Node::Create("Cam")->AddComponent<UltimateOrbitCamera>();
    if (withTarget) orbit->target = body;
    events = Node::Create("Events")->AddComponent<OrbitEvents>();
    Widget("Panel", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 400});
    engine->RunFrames(1);
  }
  InputSystem& In() { return InputSystem::Of(*engine); }
  // Drags finger 0 from `from` by `step` pixels a frame for `frames` frames.
  void Drag(Vector2 from, Vector2 step, int frames) {
    In().PushPress(0, from);
    engine->RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      In().PushMove(0, from + step * static_cast<float>(i));
      engine->RunFrames(1);
    }
  }
  Node* body = nullptr;
  UltimateOrbitCamera* orbit = nullptr;
  OrbitEvents* events = nullptr;
};

TEST(UltimateOrbitCameraTest, ADragTurnsTheCameraOnlyWhenItBeganOffTheWidgets) {
  OrbitWorld w;
  Quaternion start = w.orbit->GetNode()->Rotation();
  w.Drag({540, 200}, {0, 100}, 10);  // from the panel up into the play area
  EXPECT_EQ(w.events->downs, 0);
  EXPECT_EQ(Quaternion::Angle(start, w.orbit->GetNode()->Rotation()), 0.0f);
  w.In().PushRelease(0);
  w.engine->RunFrames(1);

  w.Drag({540, 1200}, {30, 0}, 10);
  EXPECT_EQ(w.events->downs, 1);
  EXPECT_EQ(w.events->moves, 20) << "moves are raised whatever began them";
  EXPECT_GT(Quaternion::Angle(start, w.orbit->GetNode()->Rotation()), 0.5f);
  EXPECT_NEAR(Vector3::Distance(w.orbit->GetNode()->Position(), w.body->Position()), 10, 1e-3f);

  w.In().PushMove(0, {540, 100});  // back over the panel, then up
  w.engine->RunFrames(1);
  w.In().PushRelease(0);
  w.engine->RunFrames(1);
  EXPECT_EQ(w.events->ups, 2) << "the release over a widget still ends the drag";
  EXPECT_FALSE(w.orbit->isTouchDown);
}

TEST(UltimateOrbitCameraTest, TiltStopsAtItsLimitAndZoomStaysWithinItsRange) {
  OrbitWorld w;
  w.Drag({540, 1000}, {0, -20}, 400);  // a long drag down tilts up to the limit
  EXPECT_FLOAT_EQ(w.orbit->y, 60.0f);
  w.In().PushRelease(0);
  w.engine->RunFrames(100);
  w.Drag({540, 500}, {0, 3}, 400);  // and a long drag up down to the other limit
  EXPECT_FLOAT_EQ(w.orbit->y, -60.0f);

  // Spreading two fingers by 10 px brings the target 5 units closer; never past [5, 25].
  w.In().PushRelease(0);
  w.engine->RunFrames(2);
  w.In().PushPress(0, {400, 1000});
  w.In().PushPress(1, {600, 1000});
  w.engine->RunFrames(1);
  w.In().PushMove(1, {610, 1000});
  w.engine->RunFrames(1);
  EXPECT_FLOAT_EQ(w.orbit->targetDistance, 5.0f);
  for (int i = 0; i < 20; ++i) {
    w.In().PushMove(1, {620.0f + 50 * i, 1000});
    w.engine->RunFrames(1);
  }
  EXPECT_FLOAT_EQ(w.orbit->targetDistance, 5.0f);
  for (int i = 0; i < 20; ++i) {
    w.In().PushMove(1, {600.0f - 10 * i, 1000});
    w.engine->RunFrames(1);
  }
  EXPECT_FLOAT_EQ(w.orbit->targetDistance, 25.0f);
  EXPECT_GE(w.orbit->distance, 5.0f);
  EXPECT_LE(w.orbit->distance, 25.0f);
}

TEST(UltimateOrbitCameraTest, WithoutATargetItWarnsOnceAndStillRaisesTouches) {
  LogCapture log;
  OrbitWorld w(false);
  Vector3 where = w.orbit->GetNode()->Position();
  w.Drag({540, 1200}, {20, 0}, 5);
  EXPECT_EQ(w.events->downs, 1);
  EXPECT_EQ(w.events->moves, 5);
  EXPECT_EQ(w.orbit->GetNode()->Position(), where);
  int warnings = 0;
  for (const std::string& line : log.Lines())
    warnings += line == UltimateOrbitCamera::kNoTargetLine;
  EXPECT_EQ(warnings, 1);
}

TEST(UltimateOrbitCameraTest, DisablingEndsADragSoALaterTouchCannotTurnTheCamera) {
  OrbitWorld w;
  w.Drag({540, 1200}, {20, 0}, 2);
  ASSERT_TRUE(w.orbit->isTouchDown);
  w.orbit->SetEnabled(false);  // as during a flight
  EXPECT_FALSE(w.orbit->isTouchDown);
  EXPECT_EQ(w.events->ups, 1) << "listeners hear the drag end";
  w.In().PushRelease(0);
  w.engine->RunFrames(2);
  // A touch that began over the list while the camera was away, then drags the play area.
  w.In().PushPress(0, {540, 100});
  w.engine->RunFrames(1);
  w.orbit->SetEnabled(true);
  w.engine->RunFrames(30);  // let the old momentum die away
  Quaternion before = w.orbit->GetNode()->Rotation();
  for (int i = 1; i <= 10; ++i) {
    w.In().PushMove(0, {540, 100.0f + 80 * i});
    w.engine->RunFrames(1);
  }
  EXPECT_LT(Quaternion::Angle(before, w.orbit->GetNode()->Rotation()), 0.05f);
}

TEST(UltimateOrbitCameraTest, ArrowKeysTurnAndTheToggleKeySpinsWithoutTheFinishFlag) {
  OrbitWorld w;
  w.In().PushKey(KeyCode::RightArrow, true);
  w.engine->RunFrames(20);
  w.In().PushKey(KeyCode::RightArrow, false);
  EXPECT_GT(w.orbit->x, 0.5f);
  w.In().PushKey(KeyCode::R, true);
  w.In().PushKey(KeyCode::R, false);
  w.engine->RunFrames(200);
  float x = w.orbit->x;
  w.engine->RunFrames(50);
  EXPECT_TRUE(w.orbit->playerAutoRotate);
  EXPECT_FALSE(w.orbit->autoRotateOn) << "the game's finish flag stays off";
  EXPECT_GT(w.orbit->x, x) << "it keeps turning by itself";
}

}  // namespace
}  // namespace vel::test
