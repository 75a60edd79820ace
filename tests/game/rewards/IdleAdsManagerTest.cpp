// The pacing clock: the first second is added 1 s after onCreate, counters stop at 0, the
// class-wide counters and their resets.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/rewards/IdleAdsManager.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

TEST(IdleAdsManagerTest, CountersRunOutOneTickPerSecondFromOneSecondAfterCreation) {
  Engine engine{TestOptions(), nullptr, nullptr};  // 20 ms frames
  // startAdsTime is class-wide and outlives an engine, so it is put back to -20 before counting;
  // otherwise the result would depend on which test ran earlier.
  IdleAdsManager::ResetStartTime();
  auto* pacing = Node::Create("Pacing")->AddComponent<IdleAdsManager>();
  engine.Advance(0.98);
  EXPECT_EQ(IdleAdsManager::startAdsTime, -20) << "nothing before the first second";
  engine.Advance(0.02);
  EXPECT_EQ(IdleAdsManager::startAdsTime, -19) << "the first tick at 1 s";
  EXPECT_EQ(pacing->bonusTimeSec, -9);
  // Now at 9.98 s, nine ticks have run: the bonus counter went from -10 to -1, and GetBonusTime
  // gives the seconds left as a positive 1.
  engine.Advance(8.98);
  EXPECT_FALSE(pacing->ShouldShowBonusBar());
  EXPECT_EQ(pacing->GetBonusTime(), 1);
  engine.Advance(0.02);
  EXPECT_TRUE(pacing->ShouldShowBonusBar()) << "-10 runs out at 10 s";
  engine.Advance(9.98);
  EXPECT_FALSE(pacing->ShouldPlayDefaultAds());
  EXPECT_FALSE(pacing->ShouldShowMeteorAds());
  engine.Advance(0.02);
  EXPECT_TRUE(pacing->ShouldPlayDefaultAds()) << "-20 runs out at 20 s";
  EXPECT_TRUE(pacing->ShouldShowMeteorAds());
  // At 50 s, unchecked counting from -20 would have reached 30.
  engine.Advance(30);
  EXPECT_EQ(IdleAdsManager::startAdsTime, 0) << "a counter never passes 0 by ticking";
  EXPECT_EQ(pacing->bonusTimeSec, 0);
}

TEST(IdleAdsManagerTest, ResetsSetTheirStartValues) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* pacing = Node::Create("Pacing")->AddComponent<IdleAdsManager>();
  EXPECT_TRUE(pacing->ClickShowProtect()) << "onCreate sets the protect counter to 0";
  pacing->ResetShowProtectTime();
  EXPECT_FALSE(pacing->ClickShowProtect());
  // Five ticks must be enough to end the protection, so the reset may set the counter no lower
  // than -5.
  engine.Advance(5.0);
  EXPECT_TRUE(pacing->ClickShowProtect());
  pacing->EndMeteorAds();
  EXPECT_EQ(pacing->meteorTimeSec, -60);
  pacing->RestBonusBarTime(-70);
  EXPECT_EQ(pacing->GetBonusTime(), 70);
  // 0 differs from the reset value, so the -20 below can only come from ResetStartAdsTime.
  IdleAdsManager::startAdsTime = 0;
  pacing->ResetStartAdsTime();
  EXPECT_EQ(IdleAdsManager::startAdsTime, -20);
}

}  // namespace
}  // namespace vel::test
