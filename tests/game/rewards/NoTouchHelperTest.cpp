// The no-touch interstitial: at 95 s of no touch, again 1 + 90 s after the ad closes, and with
// ads removed once and never again; a touch starts the count over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/progress/Constants.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/NoTouchHelper.h"
#include "game/services/DesktopAds.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel::test {
namespace {

int Shown(const LogCapture& log) {
  return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), "Show NoTouch Ads"));
}

struct NoTouchGame {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  LogCapture log;
  NoTouchHelper* helper;
  NoTouchGame() {
    DesktopAds& ads = Services::Get<DesktopAds>();
    ads.ApplyOutcome("complete");
    ads.script.watchSeconds = 5;
    Services::Get<IAdsFacade>().FillInterstitialAd();  // as the main screen does at its start
    helper = Node::Create("NoTouch")->AddComponent<NoTouchHelper>();
  }
};

TEST(NoTouchHelperTest, FiresAfterNinetyFiveSecondsWithoutTouchAndAgainAfterTheAdCloses) {
  NoTouchGame game;
  game.engine.Advance(94.9);
  EXPECT_EQ(Shown(game.log), 0);
  game.engine.Advance(0.2);
  EXPECT_EQ(Shown(game.log), 1) << "5 s of start and 90 s without touch";
  EXPECT_TRUE(game.log.Contains("InterstitialAdPresent"));
  // The break lasts 5 s, its dismissal comes in the next frame; then 1 s and 90 s.
  game.engine.Advance(5.0 + 1.0 + 90.0 - 0.3);
  EXPECT_EQ(Shown(game.log), 1);
  game.engine.Advance(0.4);
  EXPECT_EQ(Shown(game.log), 2);
}

TEST(NoTouchHelperTest, WithAdsRemovedItFiresOnceAndStops) {
  NoTouchGame game;
  Constants::BuyRemoveAds();
  game.engine.Advance(96);
  EXPECT_EQ(Shown(game.log), 1);
  EXPECT_FALSE(game.log.Contains("InterstitialAdPresent"));
  game.engine.Advance(400);
  EXPECT_EQ(Shown(game.log), 1) << "no callback came, so the checker stays stopped";
}

TEST(NoTouchHelperTest, ATouchStartsTheCountOver) {
  NoTouchGame game;
  game.engine.Advance(60);
  InputSystem& input = InputSystem::Of(game.engine);
  input.PushPress(0, {540, 960});
  game.engine.RunFrames(2);
  EXPECT_EQ(game.helper->noTouchTime, 0);
  input.PushRelease(0);
  game.engine.RunFrames(1);
  game.engine.Advance(60);
  EXPECT_EQ(Shown(game.log), 0);
  game.engine.Advance(31);
  EXPECT_EQ(Shown(game.log), 1);
}

}  // namespace
}  // namespace vel::test
