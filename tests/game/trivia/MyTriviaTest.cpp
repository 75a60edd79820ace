// The black hole hub "MyTrivia": reached from the main screen's button, its generated black hole,
// and each of its ways out leading to its scene.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/trivia/BlackHole.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace vel {
namespace {

class MyTriviaTest : public ::testing::Test {
 protected:
  LogCapture quiet;
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  void Click(const char* path) {
    Node* n = SceneManager::Find(path);
    ASSERT_TRUE(n && n->GetComponent<Button>()) << path;
    n->GetComponent<Button>()->onClick.Invoke();
    engine.RunFrames(2);
  }
};

TEST_F(MyTriviaTest, TheBlackHoleButtonOpensTheHubAndEachWayLeadsOn) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
  engine.RunFrames(2);
  Click("Canvas/MainView/BlackholeBtn");
  ASSERT_EQ(SceneManager::ActiveSceneName(), "MyTrivia");

  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {
      {"Canvas/MapBtn", "MyGalaxy"}, {"Canvas/HomeBtn", "MyGame"}, {"Canvas/BackBtn", "MyGame"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyTrivia"));
    engine.RunFrames(1);
    Click(c.button);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene) << c.button;
  }
}

TEST_F(MyTriviaTest, TheBlackHoleIsBuiltWithItsDiscTurning) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyTrivia"));
  engine.RunFrames(1);
  Node* hole = SceneManager::Find("BlackHole");
  ASSERT_NE(hole, nullptr);
  for (const char* part : {"Horizon", "Disc", "PhotonRing", "Halo"})
    EXPECT_TRUE(hole->Find(part) && hole->Find(part)->GetComponent<MeshRenderer>()) << part;
  Node* disc = hole->Find("Disc");
  Quaternion before = disc->LocalRotation();
  engine.Advance(1.0);
  EXPECT_NE(disc->LocalRotation(), before);

  // 12 rings of 120 quads; the heat fades to nothing at the outer edge, white-hot at the inner.
  auto mesh = BlackHole::DiscMesh(1.45f, 4.0f, 12, 120);
  EXPECT_EQ(mesh->TriangleCount(), 12 * 120 * 2);
  ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
  EXPECT_GT(mesh->colors.front().a, 0.9f);
  EXPECT_LT(mesh->colors.back().a, 0.01f);
}

}  // namespace
}  // namespace vel
