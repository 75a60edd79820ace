// Routine timing on the virtual clock, stopping, owner destruction and nesting.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Each routine here uses one kind of wait and leaves its trace in a member or through a pointer,
// so a test can tell how far it got.
class Runner : public Component {
  VEL_COMPONENT(Runner)
 public:
  std::vector<double> marks;  // scaled time at each resume
  int steps = 0;
  bool finished = false;

  Routine FiveWaits() {
    marks.push_back(Now());
    for (int i = 0; i < 5; ++i) co_await Wait(0.2f);
    marks.push_back(Now());
    finished = true;
  }
  Routine RealWait() {
    co_await WaitReal(0.5f);
    finished = true;
  }
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  // Writes its result only after the wait, so the caller's value stays unchanged until the child
  // has really ended.
  Routine Child(int* out) {
    co_await Wait(0.1f);
    *out = 7;
  }
  Routine Parent(int* out) {
    int v = 0;
    // The child gets a pointer to v, which lives in this routine's frame. The frame stays alive
    // while suspended, so the pointer holds as long as the child does not outlive its parent.
    co_await Child(&v);
    *out = v * 2;
    finished = true;
  }
  // Resumes when the other routine ends, whether it ran to its end or was stopped.
  Routine WaitOn(RoutineHandle other) {
    co_await other;
    finished = true;
  }
  Routine EndFrame(std::vector<std::string>* order) {
    co_await EndOfFrame();
    order->push_back("end-of-frame");
  }
  Routine Load(std::shared_ptr<AsyncRequest> r) {
    co_await WaitFor(r);
    finished = true;
  }
  static double Now() { return TicksToSeconds(Time::Now().time); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay above r: members are initialised in order, and the node for r is created in this
  // engine.
  Engine engine{TestOptions(), nullptr, nullptr};
  Runner* r = Node::Create("R")->AddComponent<Runner>();
};

TEST_F(RoutineTest, FiveWaitsOfAFifthEndAfterExactlyOneSecond) {
  engine.RunFrames(3);
  r->StartRoutine(r->FiveWaits());
  // 0.98 s is 49 frames of 0.02 s, and the 50th completes the second. Each wait of 0.2 s takes
  // exactly 10 frames; one frame lost per wait would end the routine at 1.1 s.
  engine.Advance(0.98);
  EXPECT_FALSE(r->finished);
  engine.RunFrames(1);
  ASSERT_TRUE(r->finished);
  EXPECT_DOUBLE_EQ(r->marks[1] - r->marks[0], 1.0);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  // Scaled time stands still from here on, while the real time used by WaitReal goes on.
  engine.GetClock().timeScale = 0;
  r->StartRoutine(r->FiveWaits());
  auto* other = Node::Create("O")->AddComponent<Runner>();
  other->StartRoutine(other->RealWait());
  engine.Advance(5.0);
  EXPECT_FALSE(r->finished);
  EXPECT_TRUE(other->finished);
  // The five waits have not moved yet, so they need a full second of game time: 0.5 s x 2.
  engine.GetClock().timeScale = 2;
  engine.Advance(0.5);
  EXPECT_TRUE(r->finished) << "twice as fast: 1 s of game time in 0.5 s";
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  RoutineHandle h = r->StartRoutine(r->Forever());
  EXPECT_EQ(r->steps, 1) << "a routine runs at once up to its first await";
  engine.RunFrames(3);
  // One step at the start and one in each of three frames.
  EXPECT_EQ(r->steps, 4);
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  engine.RunFrames(3);
  EXPECT_EQ(r->steps, 4);
  h.Stop();  // stopping twice is harmless
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrItsNodesActivation) {
  // Covers two ways to end: this one is in a timed wait when its node is destroyed, the other
  // wakes each frame and its node is only deactivated.
  RoutineHandle waiting = r->StartRoutine(r->FiveWaits());
  Runner* other = Node::Create("O")->AddComponent<Runner>();
  RoutineHandle looping = other->StartRoutine(other->Forever());
  engine.RunFrames(2);
  Destroy(r->GetNode());  // mid-wait: the frame is destroyed, nothing dangles
  other->GetNode()->SetActive(false);
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_FALSE(looping.IsRunning());
  int steps = other->steps;
  engine.Advance(2.0);
  EXPECT_EQ(other->steps, steps);
  other->GetNode()->SetActive(true);
  LogCapture log;
  other->GetNode()->SetActive(false);
  // On an inactive node the routine is refused: the handle is not running and the log says why.
  EXPECT_FALSE(other->StartRoutine(other->Forever()).IsRunning());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnOwnerStopsSafely) {
  struct SelfDestroy : Component {
    VEL_COMPONENT(SelfDestroy)
   public:
    // The counter belongs to the test, because the component and its routine are gone by the time
    // it is read.
    Routine Run(int* after) {
      co_await NextFrame();
      Destroy(GetNode());
      ++*after;  // still runs up to the next await; the chain ends there
      co_await NextFrame();
      ++*after;
    }
  };
  int after = 0;
  auto* s = Node::Create("S")->AddComponent<SelfDestroy>();
  s->StartRoutine(s->Run(&after));
  engine.RunFrames(1);  // destroyed, then freed at the end of this frame
  // A routine still scheduled would resume in these frames and raise the count to 2.
  engine.RunFrames(3);
  EXPECT_EQ(after, 1) << "resumed after its owner was destroyed (the sanitizer build also checks "
                         "that nothing touched the freed frame)";
}

TEST_F(RoutineTest, NestedRoutineAndAwaitedHandleResumeTheirCaller) {
  int out = 0;
  r->StartRoutine(r->Parent(&out));
  // 0.08 s is short of the child's 0.1 s, and the next 0.04 s passes it. Then the child yields 7
  // and the parent doubles it to 14.
  engine.Advance(0.08);
  EXPECT_EQ(out, 0);
  engine.Advance(0.04);
  EXPECT_EQ(out, 14);

  Runner* a = Node::Create("A")->AddComponent<Runner>();
  Runner* b = Node::Create("B")->AddComponent<Runner>();
  RoutineHandle h = a->StartRoutine(a->FiveWaits());
  b->StartRoutine(b->WaitOn(h));
  // Half of the one second that a needs, so it is in its third wait when it is stopped.
  engine.Advance(0.5);
  EXPECT_FALSE(b->finished);
  h.Stop();
  engine.RunFrames(1);
  EXPECT_TRUE(b->finished) << "a stopped routine counts as ended";
}

TEST_F(RoutineTest, StoppingAParentDestroysItsNestedChild) {
  int out = 0;
  RoutineHandle h = r->StartRoutine(r->Parent(&out));
  // The parent is suspended inside its child here. A child left alive would later write 7 through
  // a pointer into the parent's destroyed frame.
  h.Stop();
  engine.Advance(1.0);
  EXPECT_EQ(out, 0);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateFrame) {
  std::vector<std::string> order;
  struct Late : Component {
    VEL_COMPONENT(Late)
   public:
    std::vector<std::string>* order = nullptr;
    void onLateFrame() override { order->push_back("late"); }
  };
  auto* l = Node::Create("L")->AddComponent<Late>();
  // Must be set before the first frame, since onLateFrame uses the pointer without a check.
  l->order = &order;
  engine.RunFrames(1);
  // Drops the entry of the frame above, so the list holds only the frame under test.
  order.clear();
  // Started between frames, it ends at the end of the next frame, after the late hooks.
  r->StartRoutine(r->EndFrame(&order));
  engine.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, WaitForRequestResumesOnFirstFrameItIsDone) {
  struct Flag : AsyncRequest {
    bool done = false;
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
  };
  auto req = std::make_shared<Flag>();
  r->StartRoutine(r->Load(req));
  // The request is looked at while not done, and the routine stays suspended; once the flag is
  // set, a single frame is enough.
  engine.RunFrames(3);
  EXPECT_FALSE(r->finished);
  req->done = true;
  engine.RunFrames(1);
  EXPECT_TRUE(r->finished);
}

}  // namespace
}  // namespace vel::test
