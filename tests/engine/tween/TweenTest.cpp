// Tweens on the virtual clock (20 ms frames): timing, easing curves, delays, relative and "from"
// tweens, kills, targets that are destroyed, and the time scale.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Runs tweens inside a real Engine and checks the values they write, the callbacks they make and
// the state of their handles. Each fixture test gets its own engine and a node to move; a tween is
// made first, and then RunFrames or Advance moves the clock in 20 ms steps, so the value at a
// given moment can be worked out by hand. Handles are read after a tween has ended too, when they
// must report it as inactive. The easing curves are checked without an engine, through
// Tween::Evaluate.
struct TweenTest : ::testing::Test {
  Engine engine{TestOptions(), nullptr, nullptr};
  // Declared after engine because members are initialised in order and the node needs a running
  // engine.
  Node* node = Node::Create("Panel");
  float X() const { return node->LocalPosition().x; }
};

// Starts a tween from its onStart hook, that is inside a frame before the tween step.
class Starter : public Component {
  VEL_COMPONENT(Starter)
 public:
  int completions = 0;
  // Stays -1 until the tween completes, a value no frame count has.
  std::int64_t completedFrame = -1;
  void onStart() override {
    // The callback holds this, which is sound because the tween's target is the component's own
    // node: destroying the node ends the tween without calling back.
    Tween::MoveLocalX(GetNode(), 10, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
      ++completions;
      completedFrame = Time::FrameCount();
    });
  }
};

TEST_F(TweenTest, EndsExactlyDurationAfterItWasMade) {
  int done = 0;
  Tween t = Tween::MoveLocalX(node, 10, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  engine.RunFrames(1);
  // 0.3 s is 15 frames of 0.02 s. One frame gives 0.667, fourteen give 9.333 with the tween still
  // active, and the fifteenth ends it.
  EXPECT_NEAR(X(), 10 * 0.02f / 0.3f, 1e-4f);
  engine.RunFrames(13);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(X(), 10 * 0.28f / 0.3f, 1e-4f);
  engine.RunFrames(1);
  // Compared without tolerance: the last step has to write the end value itself, not a sum of
  // rounded steps.
  EXPECT_EQ(X(), 10.0f) << "the end value exactly";
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.IsActive());
  engine.RunFrames(5);
  EXPECT_EQ(done, 1) << "completes once";
  EXPECT_EQ(Tween::ActiveCount(), 0);

  // Made inside frame 21 (onStart): no progress in that frame, done 15 frames later.
  auto* starter = Node::Create("Starter")->AddComponent<Starter>();
  // 1 + 13 + 1 + 5 = 20 frames have run, so onStart falls in frame 21.
  engine.RunFrames(1);
  EXPECT_EQ(starter->GetNode()->LocalPosition().x, 0.0f);
  engine.RunFrames(15);
  EXPECT_EQ(starter->completions, 1);
  EXPECT_EQ(starter->completedFrame, 21 + 15);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  EXPECT_EQ(Tween::kDefaultEase, Ease::OutQuad);
  Tween::MoveLocalX(node, 8, 1.0f);
  engine.Advance(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 6; a linear ease would give 4.
  EXPECT_NEAR(X(), 8 * 0.75f, 1e-4f);
}

TEST(TweenEaseTest, CurvesStartAtZeroEndAtOneAndMirrorTheirPairs) {
  struct Family {
    const char* name;
    Ease in, out, inOut;
    bool inOutIsHalves;  // Back and Elastic use their own in-out constants
  } families[] = {
      {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (auto& f : families) {
    SCOPED_TRACE(f.name);
    for (Ease e : {f.in, f.out, f.inOut}) {
      EXPECT_EQ(Tween::Evaluate(e, 0.0f), 0.0f);
      EXPECT_EQ(Tween::Evaluate(e, 1.0f), 1.0f);
      // The tolerance leaves room for the steepest end, that of the circular curves, which climb
      // about sqrt(2 * 1e-6) = 0.0014 in this tiny step.
      EXPECT_NEAR(Tween::Evaluate(e, 1e-6f), 0.0f, 2e-3f) << "no jump at the start";
      EXPECT_NEAR(Tween::Evaluate(e, 1.0f - 1e-6f), 1.0f, 2e-3f) << "no jump at the end";
    }
    EXPECT_NEAR(Tween::Evaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
    for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
      // An out curve is its in curve turned half round. For Quad at 0.25 that is 1 - 0.75 * 0.75 =
      // 0.4375.
      EXPECT_NEAR(Tween::Evaluate(f.out, t), 1.0f - Tween::Evaluate(f.in, 1.0f - t), 1e-4f);
      if (f.inOutIsHalves && t < 0.5f) {
        // The first half of an in-out curve is the in curve at half size: Quad at 0.25 gives 0.5 *
        // 0.5 / 2 = 0.125. It holds only below 0.5, where 2 * t stays inside the curve.
        EXPECT_NEAR(Tween::Evaluate(f.inOut, t), Tween::Evaluate(f.in, 2 * t) / 2, 1e-4f);
      }
    }
  }
  EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  // The first bounce touches the end value here, as 7.5625 / (2.75 * 2.75) = 1.
  EXPECT_NEAR(Tween::Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
  EXPECT_GT(Tween::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
  // Times outside 0 to 1 are clamped, so a late frame cannot carry a value past its end.
  EXPECT_EQ(Tween::Evaluate(Ease::OutQuad, -1.0f), 0.0f);
  EXPECT_EQ(Tween::Evaluate(Ease::OutQuad, 2.0f), 1.0f);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheValueIsThen) {
  Tween::MoveLocalX(node, 5, 0.2f);
  int starts = 0;
  // Made while x is still 0. If it took its start value now it would run from 0 to 0, and the bar
  // of 5 left by the first tween would vanish in one jump.
  Tween back = Tween::MoveLocalX(node, 0, 0.2f).SetEase(Ease::Linear).SetDelay(0.4f).OnStart([&] {
    ++starts;
  });
  engine.Advance(0.38);
  EXPECT_FALSE(back.IsStarted());
  EXPECT_EQ(X(), 5.0f);
  engine.Advance(0.12);  // 0.5 s: 0.1 s into the second tween
  EXPECT_TRUE(back.IsStarted());
  EXPECT_EQ(starts, 1);
  // Halfway from 5 down to 0.
  EXPECT_NEAR(X(), 2.5f, 1e-4f);
  engine.Advance(0.1);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
  node->SetLocalPosition({0, 1, 0});
  // Relative, so y ends at 1 + 0.55.
  Tween::MoveLocal(node, {0, 0.55f, 0}, 1.0f).SetRelative();
  engine.Advance(1.0);
  EXPECT_NEAR(node->LocalPosition().y, 1.55f, 1e-5f);

  // From(): at the given value at once, back to where it was.
  node->SetLocalScale({1, 1, 1});
  Tween::Scale(node, 0.25f, 0.3f).From();
  EXPECT_EQ(node->LocalScale(), Vector3(0.25f, 0.25f, 0.25f));
  engine.Advance(0.3);
  EXPECT_EQ(node->LocalScale(), Vector3(1, 1, 1));

  // From(true): the given value is an offset from where it is.
  node->SetLocalPosition({0, 50, 0});
  Tween::MoveLocalY(node, 100, 1.0f).From(true).SetDelay(0.5f);
  EXPECT_EQ(node->LocalPosition().y, 150.0f);
  engine.Advance(0.4);
  EXPECT_EQ(node->LocalPosition().y, 150.0f) << "held during the delay";
  // 0.4 + 1.1 = 1.5 s, the delay of 0.5 and the full second of movement, which brings y from 150
  // back to 50.
  engine.Advance(1.1);
  EXPECT_EQ(node->LocalPosition().y, 50.0f);

  // A relative world move of a child follows world axes.
  Node* child = Node::Create("Icon", node);
  // Under a parent scaled by 2, a world move of 200 is a local move of 100. Adding the offset to
  // the local position would carry the child 400.
  node->SetLocalScale({2, 2, 2});
  Vector3 start = child->Position();
  Tween::Move(child, {200, -100, 0}, 0.3f).SetRelative();
  engine.Advance(0.3);
  EXPECT_NEAR(child->Position().x, start.x + 200, 1e-3f);
  EXPECT_NEAR(child->Position().y, start.y - 100, 1e-3f);
}

TEST_F(TweenTest, RotationsTurnTheShortWayUnlessToldToSpin) {
  node->SetLocalEulerAngles({0, 350, 0});
  Tween::RotateLocal(node, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  engine.Advance(0.5);
  // The short way from 350 to 10 is 20 degrees through 0, so half time is no rotation at all. The
  // long way would be at 180.
  EXPECT_NEAR(Quaternion::Angle(node->LocalRotation(), Quaternion::Identity()), 0.0f, 1e-2f);
  engine.Advance(0.5);
  EXPECT_NEAR(Quaternion::Angle(node->LocalRotation(), Quaternion::Euler(0, 10, 0)), 0, 1e-2f);

  node->SetLocalEulerAngles({0, 0, 0});
  // 810 degrees in one second, two full turns and a quarter. The target is kept as an angle,
  // because as a quaternion 810 is the same as 90 and the turns would be lost.
  Tween::RotateLocal(node, {0, 0, 720 + 90}, 1.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetRelative();
  engine.Advance(0.24);  // 194.4 degrees: past half a turn, so not the short way back
  EXPECT_NEAR(Quaternion::Angle(node->LocalRotation(), Quaternion::Euler(0, 0, 194.4f)), 0, 0.05f);
  engine.Advance(0.76);
  EXPECT_NEAR(Quaternion::Angle(node->LocalRotation(), Quaternion::Euler(0, 0, 90)), 0, 0.05f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int done = 0;
  Tween a = Tween::MoveLocalX(node, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  engine.Advance(0.5);
  a.Kill();
  engine.Advance(1.0);
  EXPECT_NEAR(X(), 5.0f, 1e-4f) << "a killed tween stays where it was";
  EXPECT_EQ(done, 0);
  // Asking a dead handle to complete must not move the node to 10 or call back late.
  a.Kill(true);
  EXPECT_EQ(done, 0) << "a dead handle does nothing";

  int started = 0;
  Tween b =
      Tween::MoveLocalX(node, 20, 1.0f).SetDelay(3.0f).OnStart([&] { ++started; }).OnComplete([&] {
        ++done;
      });
  // Completing during the delay still goes through the whole life of the tween: onStart once, the
  // end value, then onComplete.
  b.Complete();
  EXPECT_EQ(X(), 20.0f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(done, 1);

  // Kill by target: only that target's tweens; completing calls each callback.
  Node* other = Node::Create("Other");
  Tween::MoveLocalX(node, 0, 1.0f).OnComplete([&] { ++done; });
  Tween::Scale(node, 3.0f, 1.0f).OnComplete([&] { ++done; });
  Tween keep = Tween::Scale(other, 3.0f, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(node));
  // Returns how many tweens it ended, here the move and the scale. Their callbacks take done from
  // 1 to 3.
  EXPECT_EQ(Tween::KillTarget(node, true), 2);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(node->LocalScale().x, 3.0f);
  EXPECT_FALSE(Tween::IsTweening(node));
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(Tween::KillAll(), 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionCallbackChainsTheNextTween) {
  // The bar: to 1 in 0.5 s, then after 0.2 s back to 0.2 in 0.25 s.
  float fill = 0.5f;
  auto get = [&] { return fill; };
  auto set = [&](float v) { fill = v; };
  bool relabelled = false;
  // No owner is given, so nothing ends these tweens early and the captured locals must outlive
  // them. The inner lambdas refer to the test's own variables, not to the outer callback, and stay
  // valid after it returns.
  Tween::ToFloat(nullptr, get, set, 1.0f, 0.5f).OnComplete([&] {
    Tween::ToFloat(nullptr, get, set, 0.2f, 0.25f).SetDelay(0.2f).OnStart([&] {
      relabelled = fill == 1.0f;
    });
  });
  engine.Advance(0.5);
  EXPECT_EQ(fill, 1.0f);
  engine.Advance(0.2);
  EXPECT_TRUE(relabelled);
  // The second tween runs from 0.7 s to 0.95 s. This stops at 0.94 s, just before its end, and the
  // next step passes it.
  engine.Advance(0.24);
  EXPECT_GT(fill, 0.2f);
  engine.Advance(0.02);
  EXPECT_EQ(fill, 0.2f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Holds a plain value for a tween to read and write through lambdas, with the component itself as
// the tween's owner.
class Owner : public Component {
  VEL_COMPONENT(Owner)
 public:
  float value = 0;
};

TEST_F(TweenTest, DestroyedTargetsEndTheirTweensSilently) {
  int done = 0;
  Tween t = Tween::MoveLocalX(node, 10, 1.0f).OnComplete([&] { ++done; });
  engine.Advance(0.2);
  Destroy(node);
  // The handle is dead at once, not from the next frame on.
  EXPECT_FALSE(t.IsActive());
  engine.Advance(1.0);
  EXPECT_EQ(done, 0);

  auto* owner = Node::Create("Holder")->AddComponent<Owner>();
  int sets = 0;
  // Both lambdas keep a bare pointer to owner. Passing it as the first argument is what ties the
  // tween's life to it, so neither is called once it is destroyed.
  Tween v = Tween::ToFloat(
      owner, [owner] { return owner->value; },
      [owner, &sets](float x) {
        owner->value = x;
        ++sets;
      },
      1.0f, 1.0f);
  engine.Advance(0.1);
  int before = sets;
  // Without at least one call before the destruction, an unchanged count would prove nothing.
  EXPECT_GT(before, 0);
  Destroy(owner);
  engine.Advance(1.0);
  EXPECT_EQ(sets, before) << "the setter of a destroyed owner is never called again";
  v.Complete();
  EXPECT_EQ(sets, before);

  // Making a tween on a node destroyed this frame is refused.
  Node* gone = Node::Create("Gone");
  Destroy(gone);
  // Has to exist before the call whose message it captures.
  LogCapture log;
  EXPECT_FALSE(Tween::Scale(gone, 1.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("Scale of a destroyed object is ignored"));

  // A scene change destroys the scene's nodes and so their tweens.
  Node* panel = Node::Create("Panel2");
  // Five seconds long, so it cannot simply have finished within the two frames below.
  Tween p = Tween::Scale(panel, 2.0f, 5.0f);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Plain"));
  engine.RunFrames(2);
  EXPECT_FALSE(p.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTimeUnlessIgnored) {
  Node* other = Node::Create("Hand");
  Tween::MoveLocalX(node, 10, 1.0f).SetEase(Ease::Linear);
  Tween::MoveLocalX(other, 10, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // Set after both tweens were made, so it has to act on tweens already running.
  Time::SetTimeScale(0);
  engine.Advance(0.5);
  EXPECT_EQ(X(), 0.0f) << "time scale 0 holds a scaled tween";
  EXPECT_NEAR(other->LocalPosition().x, 5.0f, 1e-4f);
  Time::SetTimeScale(0.5f);
  engine.Advance(1.0);
  // One second at half speed is 0.5 s for the scaled tween. The other has had 0.5 + 1.0 s and is
  // finished.
  EXPECT_NEAR(X(), 5.0f, 1e-4f) << "half speed";
  EXPECT_EQ(other->LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, CameraAndValueTweens) {
  auto* cam = Node::Create("Camera")->AddComponent<Camera>();
  cam->orthographicSize = 12;
  Tween::OrthoSize(cam, 4, 0.5f);
  Tween::FieldOfView(cam, 50, 0.5f).SetEase(Ease::InOutSine);
  Color tint = Color::Clear();
  Tween::ToColor(
      nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, {1, 0.945f, 0, 1}, 1.0f)
      .SetEase(Ease::Linear);
  Vector3 v;
  Tween::ToVector3(
      nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, {1, 2, 3}, 0.5f);
  // The camera and vector tweens last 0.5 s and are compared at their exact ends, where the ease
  // no longer matters. The colour takes 1 s, so its linear ease leaves each channel halfway from
  // zero.
  engine.Advance(0.5);
  EXPECT_EQ(cam->orthographicSize, 4.0f);
  EXPECT_EQ(cam->fieldOfView, 50.0f);
  EXPECT_EQ(v, Vector3(1, 2, 3));
  EXPECT_NEAR(tint.g, 0.945f / 2, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace vel::test
