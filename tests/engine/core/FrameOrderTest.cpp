// The documented frame order, step by step.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Shared at file scope, so the component and the capture-free systems below append to one list.
std::vector<std::string> order;

class Stepper : public Component {
  VEL_COMPONENT(Stepper)
 public:
  void onStart() override { order.push_back("start"); }
  void onFrame() override { order.push_back("frame"); }
  void onLateFrame() override { order.push_back("late"); }
  void onDrawOverlay() override { order.push_back("overlay"); }
  void onTeardown() override { order.push_back("teardown"); }
  Routine Next() {
    for (;;) {
      // The wait comes first in the loop, so an entry means that a frame step resumed the routine,
      // not that it was started.
      co_await NextFrame();
      order.push_back("routine");
    }
  }
  Routine End() {
    for (;;) {
      co_await EndOfFrame();
      order.push_back("end-of-frame");
    }
  }
};

TEST(FrameOrderTest, StepsRunInTheDocumentedOrder) {
  Engine engine{TestOptions(), nullptr, nullptr};
  // The three systems act as marks between the component hooks, pinning each phase to its place.
  engine.AddSystem(FramePhase::Input, [] { order.push_back("input"); });
  engine.AddSystem(FramePhase::AfterRoutines, [] { order.push_back("tweens"); });
  engine.AddSystem(FramePhase::Render, [] { order.push_back("render"); });
  auto* s = Node::Create("S")->AddComponent<Stepper>();
  s->StartRoutine(s->Next());
  s->StartRoutine(s->End());
  Destroy(s->GetNode(), 0.02f);  // due in the first frame, after its end-of-frame routines
  // Cleared after the setup, so the comparison covers exactly one frame. The whole list is
  // compared, so an extra or repeated step fails as surely as a misplaced one.
  order.clear();
  engine.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "frame", "routine", "tweens", "late",
                                             "render", "overlay", "end-of-frame", "teardown"}));
}

}  // namespace
}  // namespace vel::test
