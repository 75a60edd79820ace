// The other big bang controllers on bare scenes: each ends in one hand-over to "MyGame" after
// its own timeline; the plain-counter one writes "n/100"; the nebula one makes the player a
// first player again; the presentation one waits for its key.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/intro/CamBigbangMove0.h"
#include "game/intro/CamBigbangMove1.h"
#include "game/intro/CamBigbangMove3.h"
#include "game/progress/Constants.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel {
namespace {

class BigBangVariantsTest : public ::testing::Test {
 protected:
  BigBangVariantsTest() : engine(test::TestOptions(), nullptr, nullptr) {
    engine.Scenes().LoadSceneNow("Plain");
    holder = Node::Create("MainContainer");
  }
  LogCapture log;
  Engine engine;
  Node* holder;
};

TEST_F(BigBangVariantsTest, PlainCounterVariantCountsToOneHundredAndHandsOverOnce) {
  auto* bang = holder->AddComponent<CamBigbangMove3>();
  bang->sunCloud.clear();
  EXPECT_EQ(bang->Counter(42), "42/100");
  engine.Advance(7.6 + 98 * 0.22 + 0.1);
  EXPECT_EQ(bang->atomNum, 100);
  EXPECT_FALSE(bang->HasHandedOver());
  engine.Advance(3.1);
  EXPECT_TRUE(bang->HasHandedOver());
}

TEST_F(BigBangVariantsTest, NebulaVariantResetsTheFirstPlayFlagAndHandsOverAfterItsFinish) {
  Constants::NoFirstPlay();
  auto* bang = holder->AddComponent<CamBigbangMove1>();
  bang->cloudPath.clear();
  engine.RunFrames(1);
  EXPECT_TRUE(Constants::IsFirstPlay());
  // 4 s of narration, 99 steps of a second and a frame, 8.9 s of finish.
  engine.Advance(4.0 + 99 * 1.02 + 0.1);
  EXPECT_EQ(bang->atomNum, 100);
  engine.Advance(8.6);
  EXPECT_FALSE(bang->HasHandedOver());
  engine.Advance(0.4);
  EXPECT_TRUE(bang->HasHandedOver());
}

TEST_F(BigBangVariantsTest, PresentationVariantWaitsForItsKeyThenRunsToTheMainScene) {
  auto* bang = holder->AddComponent<CamBigbangMove0>();
  engine.Advance(30);
  EXPECT_EQ(bang->atomNum, 1) << "nothing happens before the key";
  bang->StartFlight();
  bang->StartFlight();  // once
  engine.Advance(12.0 + 99 * 1.02 + 0.1);
  EXPECT_EQ(bang->atomNum, 100);
  EXPECT_FALSE(bang->HasHandedOver());
  engine.Advance(15.3);
  EXPECT_TRUE(bang->HasHandedOver());
}

}  // namespace
}  // namespace vel
