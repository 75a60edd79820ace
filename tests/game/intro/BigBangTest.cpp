// The big bang scene "MyLoading" on the virtual clock: taps reach the counter only once counting
// starts, the counter reaches 100 by itself and by taps (never beyond), the sun shows at 50, the
// cloud eases and thins, and the hand-over to "MyGame" happens once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/intro/AsteroidBelt.h"
#include "game/intro/CamBigbangMove.h"
#include "game/intro/CreatSun.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"

namespace vel {
namespace {

class BigBangTest : public ::testing::Test {
 protected:
  BigBangTest() : engine(Engine::Options{}, nullptr, nullptr) {
    Localization::SetLanguage("English");
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("MyLoading"));
    engine.RunFrames(1);
    bang = SceneManager::Find("MainContainer")->GetComponent<CamBigbangMove>();
  }
  void Tap() {
    auto& input = InputSystem::Of(engine);
    input.PushPress(0, {270, 500});
    engine.RunFrames(1);
    input.PushRelease(0);
    engine.RunFrames(1);
  }
  Engine engine;
  CamBigbangMove* bang = nullptr;
};

TEST_F(BigBangTest, NarrationThenTheCounterClimbsByItselfToOneHundredAndHandsOverOnce) {
  ASSERT_NE(bang, nullptr);
  ASSERT_TRUE(bang->creatSun) << "the cloud comes from Prefabs/SunCloud";
  EXPECT_EQ(bang->titleText->text, Localization::Translate("Tip_0"));
  Tap();
  EXPECT_EQ(bang->atomNum, 1) << "a tap during the narration reaches no handler";
  engine.Advance(7.4);
  EXPECT_FALSE(bang->IsListening());
  EXPECT_FALSE(bang->tapText->GetNode()->ActiveSelf());
  engine.Advance(0.2);
  EXPECT_TRUE(bang->IsListening()) << "counting starts 7.5 s in";
  EXPECT_EQ(bang->tapText->text, Localization::Translate("Tip_3"));
  EXPECT_TRUE(bang->tapHandImg->ActiveSelf());
  // The first step a frame after counting starts, then 98 steps of 0.2 s and a frame.
  engine.Advance(98 * 0.22 - 0.2);
  EXPECT_LT(bang->atomNum, 100);
  engine.Advance(0.3);
  EXPECT_EQ(bang->atomNum, 100);
  EXPECT_EQ(bang->atomNumText->text, "100<color=\"grey\">/100</color>");
  EXPECT_FALSE(bang->IsListening());
  EXPECT_TRUE(bang->systemBoom->ActiveSelf());
  EXPECT_TRUE(bang->tapHandImg->ActiveSelf()) << "no tap above 20 was made";
  // The camera flies off at thousands of units a second: the burst goes with it, ahead of it
  // and still alight, or the flight shows empty sky.
  auto* flash = bang->systemBoom->Find("Flash")->GetComponent<ParticleSystem>();
  for (int step = 0; step < 2; ++step) {
    engine.Advance(0.5);
    Vector3 seen = bang->cameraTrans->InverseTransformPoint(bang->systemBoom->Position());
    EXPECT_GT(seen.z, 5.0f) << "ahead of the camera";
    EXPECT_NEAR(seen.x, 0.0f, 0.01f);
    EXPECT_NEAR(seen.y, 0.0f, 0.01f);
    EXPECT_GT(flash->ParticleCount(), 0) << step;
  }
  EXPECT_GT(bang->cameraTrans->Position().z, 3000.0f) << "the camera did fly";
  engine.Advance(2.2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGame");
}

TEST_F(BigBangTest, TapsAddOneToThreeStopAtOneHundredAndHideTheHintAboveTwenty) {
  engine.Advance(7.6);
  ASSERT_TRUE(bang->IsListening());
  int before = bang->atomNum;
  Tap();
  int gained = bang->atomNum - before;
  // One automatic step may fall inside the two frames.
  EXPECT_GE(gained, 1);
  EXPECT_LE(gained, 4);
  EXPECT_TRUE(bang->tapText->GetNode()->ActiveSelf()) << "still at or below 20";
  bang->atomNum = 21;
  Tap();
  EXPECT_FALSE(bang->tapText->GetNode()->ActiveSelf());
  EXPECT_FALSE(bang->tapHandImg->ActiveSelf());
  bang->atomNum = 99;
  for (int i = 0; i < 3; ++i) bang->TapCreateAtom();
  EXPECT_EQ(bang->atomNum, 100);
  engine.RunFrames(15);
  EXPECT_FALSE(bang->IsListening()) << "the loop ends at its next step";
  EXPECT_EQ(bang->atomNum, 100);
  engine.Advance(3.1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGame");
}

TEST_F(BigBangTest, SunShowsFromTheFirstFrameAtFiftyAndTheCloudEasesAndThins) {
  CreatSun* sun = bang->creatSun.Get();
  ASSERT_NE(sun, nullptr);
  EXPECT_FLOAT_EQ(sun->outScale, 1.0f) << "the first frame clamps the start scale";
  ASSERT_TRUE(sun->asteroidBelt);
  EXPECT_EQ(sun->asteroidBelt->AsteroidCount(), 7500);
  EXPECT_FALSE(sun->sun_->ActiveSelf());
  engine.Advance(7.6);
  bang->atomNum = 49;
  engine.RunFrames(1);
  EXPECT_FALSE(sun->sun_->ActiveSelf());
  bang->atomNum = 50;  // as a tap would set it
  engine.RunFrames(1);
  EXPECT_TRUE(sun->sun_->ActiveSelf());
  // Easing by a fifth of the gap toward 1 - count/100 each frame, never below 0.3.
  float prev = sun->outScale;
  engine.RunFrames(1);
  float target = 1.0f - static_cast<float>(bang->atomNum) / 100.0f;
  EXPECT_NEAR(sun->outScale, prev + (target - prev) * 0.2f, 1e-4f);
  bang->atomNum = 95;
  engine.RunFrames(8);
  EXPECT_FLOAT_EQ(sun->outScale, 0.3f);
  EXPECT_EQ(sun->asteroidBelt->AsteroidCount(), 2250);
  EXPECT_FLOAT_EQ(sun->startCloud->Child(0)->LocalScale().x, 0.3f);
  bang->atomNum = 100;
  engine.RunFrames(1);
  EXPECT_TRUE(sun->isOpen);
  EXPECT_FALSE(sun->startCloud->ActiveSelf()) << "the cloud bursts";
}

TEST_F(BigBangTest, ATapThatMissesThePlaneCountsAtTheOrigin) {
  EXPECT_EQ(bang->GetWorldPositionOnPlane({5, 5}, 0.01f), (Vector3{0, 0, 0}));
  engine.Advance(7.6);
  int before = bang->atomNum;
  bang->TouchDownAddAtom({5, 5, 0});
  EXPECT_GT(bang->atomNum, before);
}

}  // namespace
}  // namespace vel
