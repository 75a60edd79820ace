// Background scene loads: progress stalls at 0.9 while activation is held back.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace vel::test {
namespace {

TEST(AsyncSceneTest, ProgressStallsAtNineTenthsUntilActivationIsAllowed) {
  Engine engine{TestOptions(), nullptr, nullptr};
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  auto op = SceneManager::LoadSceneAsync("HookB");
  // Held back before the first frame runs; set later, the load might already have switched scenes.
  op->allowSceneActivation = false;
  // Below any real progress, so a first reading of zero passes the check.
  float last = -1;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrames(1);
    EXPECT_GE(op->Progress(), last) << "progress never goes back";
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "HookA");
  op->allowSceneActivation = true;
  // The load itself was finished while held, so one frame is enough for the switch.
  engine.RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "HookB");
}

TEST(AsyncSceneTest, RoutineAwaitingTheLoadResumesAfterTheSwitch) {
  struct Loader : Component {
    VEL_COMPONENT(Loader)
   public:
    bool resumed = false;
    std::string sceneSeen;
    Routine Go() {
      auto op = SceneManager::LoadSceneAsync("HookB");
      co_await WaitFor(op);
      resumed = true;
      sceneSeen = SceneManager::ActiveSceneName();
    }
  };
  Engine engine{TestOptions(), nullptr, nullptr};
  Node* keep = Node::Create("Keep");
  // The routine lives on this node, so the node has to outlive the scene switch for the routine to
  // resume and record what it sees.
  DontDestroyOnLoad(keep);
  auto* l = keep->AddComponent<Loader>();
  l->StartRoutine(l->Go());
  engine.RunFrames(9);
  EXPECT_FALSE(l->resumed) << "a load takes frames, never completes in the frame it starts";
  engine.RunFrames(30);
  EXPECT_TRUE(l->resumed);
  EXPECT_EQ(l->sceneSeen, "HookB");
}

// The request for a missing scene is still a valid object, but it stays at zero and not done. Code
// that waits on it without a limit would wait on.
TEST(AsyncSceneTest, MissingSceneNeverCompletes) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  engine.RunFrames(20);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
}

}  // namespace
}  // namespace vel::test
