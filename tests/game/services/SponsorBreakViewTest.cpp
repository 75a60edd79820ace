// The desktop sponsor break on screen: closed before its countdown ends it is a failed view that
// pays nothing; after the countdown the reward is earned; an interstitial break closes at will.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/rewards/AdsManager.h"
#include "game/services/DesktopAds.h"
#include "game/services/SponsorBreakView.h"
#include "platform/services.h"

namespace vel::test {
namespace {

// The script is set before the first frame runs, so a break started by a test already finds an
// interactive script with a three-second countdown.
struct BreakGame {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  BreakGame() {
    Services::Get<DesktopAds>().script.interactive = true;
    Services::Get<DesktopAds>().script.watchSeconds = 3;
    engine.RunFrames(1);
  }
  // Searches the scene on every call, so a closed break gives null and the second round finds its
  // own view.
  SponsorBreakView* View() { return SceneManager::FindObjectOfType<SponsorBreakView>(); }
};

TEST(SponsorBreakViewTest, ARewardedBreakPaysOnlyWhenWatchedToTheEnd) {
  BreakGame game;
  auto* ads = static_cast<AdsManager*>(&Services::Get<IAdsFacade>());
  int paid = 0, failed = 0;
  // Each round fills a new ad and gives it 1.1 s before it must be ready. The callbacks hold the
  // counters by reference, so both rounds add to the same totals.
  auto play = [&] {
    ads->FillRewardAd();
    game.engine.Advance(1.1);
    ASSERT_TRUE(ads->IsAdsReady(IAdsFacade::kRewardAd));
    ads->ShowRewardVideo([&] { ++paid; }, [&] { ++failed; });
    game.engine.RunFrames(2);
  };

  play();
  ASSERT_NE(game.View(), nullptr) << "the break is on screen";
  ASSERT_NE(game.View()->badgeLabel.Get(), nullptr);
  EXPECT_NE(game.View()->badgeLabel->text.find("<icon=star></color> Sponsor break"),
            std::string::npos)
      << "star and label are one centred line: " << game.View()->badgeLabel->text;
  // Two seconds leave the three-second countdown unfinished, so this close counts as early.
  game.engine.Advance(2.0);
  EXPECT_FALSE(game.View()->Earned());
  EXPECT_EQ(game.View()->closeLabel->text, "Skip (no reward)");
  game.View()->ClickClose();
  game.engine.RunFrames(2);
  EXPECT_EQ(game.View(), nullptr);
  EXPECT_EQ(paid + failed, 0) << "closed early: neither callback";

  play();
  game.engine.Advance(3.1);
  EXPECT_TRUE(game.View()->Earned());
  EXPECT_EQ(game.View()->closeLabel->text, "Close");
  game.View()->ClickClose();
  game.engine.RunFrames(2);
  // The totals span both rounds: the skipped break added nothing and the watched one paid once.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 0);
}

TEST(SponsorBreakViewTest, AnInterstitialBreakClosesAtAnyTime) {
  BreakGame game;
  bool watched = false;
  int done = 0;
  Services::Get<DesktopAds>().PlayBreak(false, [&](bool w) {
    watched = w;
    ++done;
  });
  game.engine.RunFrames(1);
  ASSERT_NE(game.View(), nullptr);
  // Only one frame has passed, far short of three seconds, yet the callback must still report
  // true. The flag starts as false, so the true can only come from the callback.
  game.View()->ClickClose();
  game.engine.RunFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(watched);
}

}  // namespace
}  // namespace vel::test
