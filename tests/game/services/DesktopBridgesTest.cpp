// Off a device every bridge takes its desktop form: the promotional video, rating, rank, reward
// and share make no Java call even when a (non-device) Java bridge is present; the rank is 0,
// the promotional video is never ready and a shared screenshot stays where it is, logged.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/services/AppRater.h"
#include "game/services/BannerAd.h"
#include "game/services/DLVideoAd.h"
#include "game/services/Loom.h"
#include "game/services/QelRank.h"
#include "game/services/QelReward.h"
#include "game/services/QelShare.h"
#include "platform/log.h"
#include "support/RecordingAndroidBridge.h"

namespace vel::test {
namespace {

TEST(DesktopBridgesTest, OffADeviceNoBridgeCallsJava) {
  RecordingAndroidBridge java;
  java.onDevice = false;
  Engine engine{Engine::Options{}, nullptr, nullptr};
  ScopedService<AndroidBridge> provided(java);
  LogCapture log;
  {
    DLVideoAd promo(10, 20);
    promo.LoadAd();
    EXPECT_FALSE(promo.IsReadyToShow());
    promo.Show();
    BannerAd banner(7, AdPosition::Bottom);
    banner.LoadAd();
  }
  AppRater::SetFirstShowTime(0);
  AppRater::ShowRatingDialog();
  QelRank::GoToRankPage();
  QelRank::ReportData("name", 5);
  EXPECT_EQ(QelRank::GetRank(), 0);
  QelReward::ShowRewardPage();
  QelShare::ShareScreenShot("/tmp/screencapture.png");
  EXPECT_TRUE(java.Calls().empty()) << java.CallTexts().front();
  EXPECT_TRUE(log.Contains("the screenshot stays at /tmp/screencapture.png"));
}

TEST(DesktopBridgesTest, OnADeviceThePromotionalVideoReachesItsJavaClass) {
  RecordingAndroidBridge java;
  java.results["com.vantrel.promo.sf.video.PromoVideoWrapper.isReadyToShow"] = true;
  Engine engine{Engine::Options{}, nullptr, nullptr};
  ScopedService<AndroidBridge> provided(java);
  Loom::Initialize();
  int loaded = 0;
  {
    DLVideoAd promo(10, 20);
    promo.DLVideoAdLoaded = [&] { ++loaded; };
    EXPECT_TRUE(promo.IsReadyToShow());
    promo.SetPosition(3, 4);
    java.FireFromJavaThread("com.vantrel.promo.sf.video.VideoListener", "onLoaded");
    engine.RunFrames(1);
  }
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(java.CallTexts(),
            (std::vector<std::string>{"com.vantrel.promo.sf.video.VideoListener.<listener>",
                                      "com.vantrel.promo.sf.video.PromoVideoWrapper.<new>",
                                      "com.vantrel.promo.sf.video.PromoVideoWrapper.setListener",
                                      "com.vantrel.promo.sf.video.PromoVideoWrapper.isReadyToShow",
                                      "com.vantrel.promo.sf.video.PromoVideoWrapper.setPosition",
                                      "com.vantrel.promo.sf.video.PromoVideoWrapper.destroy"}));
  EXPECT_EQ(java.LiveObjects(), 0);
}

}  // namespace
}  // namespace vel::test
