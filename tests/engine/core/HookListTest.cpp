// The per-frame hooks visit only the components that have them, in creation order, also while
// components come and go during a walk.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "support/TestSupport.h"

namespace vel::test {
namespace {

// One list for all the components, so it shows the order across them and not just each one's
// count.
std::vector<std::string> calls;

class Framed : public Component {
  VEL_COMPONENT(Framed)
 public:
  std::string name;
  // Moved out before it is called, so it runs in a single frame and later frames are undisturbed.
  std::function<void()> during;  // runs inside this component's onFrame
  void onStart() override { calls.push_back(name + ":start"); }
  void onFrame() override {
    calls.push_back(name);
    if (during) std::exchange(during, nullptr)();
  }
};

class LateOnly : public Component {
  VEL_COMPONENT(LateOnly)
 public:
  int late = 0;
  void onLateFrame() override { ++late; }
};

class HookListTest : public ::testing::Test {
 protected:
  // The list outlives each test, so entries from the one before are dropped here.
  HookListTest() { calls.clear(); }
  Framed* Make(const std::string& name) {
    // The name is set after the component exists. That works because onStart waits for the next
    // frame.
    auto* f = Node::Create(name)->AddComponent<Framed>();
    f->name = name;
    return f;
  }
  // The onFrame calls of one frame (starts left out).
  std::vector<std::string> Frame() {
    calls.clear();
    engine.RunFrames(1);
    std::vector<std::string> frames;
    // Start entries are told apart by their colon, so component names must not contain one.
    for (auto& c : calls)
      if (c.find(':') == std::string::npos) frames.push_back(c);
    return frames;
  }
  Engine engine{TestOptions(), nullptr, nullptr};
};

using Names = std::vector<std::string>;

TEST_F(HookListTest, CreationOrderHoldsThroughDestroysAndNewComponents) {
  Make("A");
  Framed* b = Make("B");
  auto* late = Node::Create("L")->AddComponent<LateOnly>();
  Make("C");
  EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));
  Destroy(b->GetNode());
  Make("D");
  EXPECT_EQ(Frame(), (Names{"A", "C", "D"}));
  EXPECT_EQ(Frame(), (Names{"A", "C", "D"}));
  EXPECT_EQ(late->late, 3) << "a component with only a late hook still gets it";
}

TEST_F(HookListTest, AComponentMadeDuringAHookStartsAndJoinsInTheNextFrame) {
  Framed* a = Make("A");
  Make("B");
  // Gets the first starts out of the way, so the last check sees only the start of the new
  // component.
  engine.RunFrames(1);
  a->during = [this] { Make("New"); };
  EXPECT_EQ(Frame(), (Names{"A", "B"}));
  calls.clear();
  engine.RunFrames(1);
  // The new component starts before any onFrame of that frame, then takes its turn last, being the
  // newest.
  EXPECT_EQ(calls, (Names{"New:start", "A", "B", "New"}));
}

TEST_F(HookListTest, AComponentDestroyedOrDisabledDuringAHookIsNotCalledAfter) {
  Framed* a = Make("A");
  Framed* b = Make("B");
  Framed* c = Make("C");
  engine.RunFrames(1);
  // B comes after A in the walk, so it is destroyed while its turn in this frame is still ahead.
  a->during = [b] { Destroy(b->GetNode()); };
  EXPECT_EQ(Frame(), (Names{"A", "C"}));
  a->during = [c] { c->SetEnabled(false); };
  // B is already gone and C is switched off before its turn, which leaves A alone.
  EXPECT_EQ(Frame(), (Names{"A"}));
  c->SetEnabled(true);
  Make("D");
  EXPECT_EQ(Frame(), (Names{"A", "C", "D"})) << "re-enabled, it keeps its place";
}

}  // namespace
}  // namespace vel::test
