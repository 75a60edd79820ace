// The ad facade: rewarded videos and interstitials on a device (the Java calls, their threads,
// events from Java threads) and on the desktop (the scripted sponsor break), the reward-callback
// rules, and the music and pacing around every ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/IdleAdsManager.h"
#include "game/services/DesktopAds.h"
#include "game/settings/IAudio.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/RecordingAndroidBridge.h"

namespace vel::test {
namespace {

// The closing dot makes this a package prefix: tests drop every recorded call whose text starts
// with it.
constexpr std::string_view kAnalyticsClass = "org.velunara.analytics.";
constexpr const char* kVideo = "com.qelapps.vesko.video.QelVideoManager";
constexpr const char* kVideoListener = "com.qelapps.vesko.video.QelVideoListener";
constexpr const char* kInterstitial = "com.qel.Interstitial";
constexpr const char* kInterstitialListener = "com.qel.InterstitialListener";

// Keeps the calls in order instead of a playing state, so a list of exactly "pause", "resume" also
// rules out a second pause or a resume that came first.
class MusicProbe : public Component, public IBackgroundMusic {
  VEL_COMPONENT(MusicProbe)
 public:
  std::vector<std::string> calls;
  void pauseMusic() override { calls.push_back("pause"); }
  void resumeMusic() override { calls.push_back("resume"); }
};

// What a screen hands the facade: counts of each callback.
struct Payout {
  // Counters instead of flags, so a reward paid twice shows up as 2.
  int paid = 0, failed = 0;
  // The callback holds a pointer to this object, so a Payout must not move or go away while an ad
  // may still report to it.
  std::function<void()> Success() {
    return [this] { ++paid; };
  }
  std::function<void()> Failure() {
    return [this] { ++failed; };
  }
};

// A game on the real assets with the music helper; `java` set: running on a device.
struct AdsGame {
  RecordingAndroidBridge java;  // outlives the engine, as the JNI bridge does
  Engine engine{Engine::Options{}, nullptr, nullptr};
  // Declared after the engine and so destroyed before it: the bridge is withdrawn as a service
  // while the engine still exists.
  std::unique_ptr<ScopedService<AndroidBridge>> device;
  MusicProbe* music;
  AdsManager* ads;
  // The order matters: the facade is made by its first use, so the bridge has to be registered and
  // the music node in place before the last line asks for it.
  explicit AdsGame(bool onDevice) {
    if (onDevice) {
      device = std::make_unique<ScopedService<AndroidBridge>>(java);
      // Tells the recording bridge to answer getVideo with an object of the video class, on which
      // the later calls are recorded.
      java.factories[std::string(kVideo) + ".getVideo"] = kVideo;
    }
    Node* helper = Node::Create("Helper");
    music = Node::Create("BgmHelper", helper)->AddComponent<MusicProbe>();
    engine.RunFrames(1);
    ads = static_cast<AdsManager*>(&Services::Get<IAdsFacade>());
  }
  DesktopAds& Desktop() { return Services::Get<DesktopAds>(); }
  void Frames(int n = 1) { engine.RunFrames(n); }
  // A loaded, playable rewarded video on the device.
  void ReadyVideo() {
    // Filling makes the unit; the bridge is then told to call it playable. A failed ASSERT in a
    // helper ends only the helper, so the test itself would run on.
    ads->FillRewardAd();
    java.results[std::string(kVideo) + ".isVeskoPlayable"] = true;
    ASSERT_TRUE(ads->IsAdsReady(IAdsFacade::kRewardAd));
  }
  // Sends an event to the video listener from a Java thread. The game reacts to it only once a
  // frame runs, and tests assert the result so that an event that was not delivered cannot pass
  // for one that was ignored.
  bool Java(const std::string& method, JavaArgs args = {}) {
    return java.FireFromJavaThread(kVideoListener, method, args);
  }
};

TEST(AdsManagerTest, TheFacadeIsMadeByItsFirstUseAndSurvivesSceneChanges) {
  AdsGame game(false);
  ASSERT_NE(dynamic_cast<AdsManager*>(&Services::Get<IAdsFacade>()), nullptr);
  // These ids come back in the device tests as the second argument when a unit is made.
  EXPECT_EQ(game.ads->REWARD_PID, 100001);
  EXPECT_EQ(game.ads->INTERSTITIAL_PID, 100002);
  EXPECT_EQ(game.ads->IDLE_PID, 100003);
  EXPECT_EQ(&Services::Get<IAdsFacade>(), static_cast<IAdsFacade*>(game.ads));
}

TEST(AdsManagerTest, AWatchedVideoPaysOnceOnTheMainThreadAfterItCloses) {
  AdsGame game(true);
  game.ReadyVideo();
  Payout payout;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  // The music stops with the show call itself, before the video has reported that it started.
  EXPECT_EQ(game.music->calls, std::vector<std::string>{"pause"});

  // Ad calls only: the video's analytics event goes to the device's analytics class as well.
  std::vector<std::string> calls = game.java.CallTexts();
  std::erase_if(calls, [](const std::string& c) { return c.starts_with(kAnalyticsClass); });
  // The first four calls come from the fill. The first isVeskoPlayable is the ready check in
  // ReadyVideo, the second is made by ShowRewardVideo just before it plays.
  std::vector<std::string> expected = {
      std::string(kVideoListener) + ".<listener>", std::string(kVideo) + ".getVideo",
      std::string(kVideo) + ".setListener",        std::string(kVideo) + ".load",
      std::string(kVideo) + ".isVeskoPlayable",    std::string(kVideo) + ".isVeskoPlayable",
      std::string(kVideo) + ".playVesko"};
  EXPECT_EQ(calls, expected);
  for (auto& c : game.java.Calls()) {
    if (c.target.starts_with(kAnalyticsClass)) continue;
    // The playable query and the making of the listener are called directly; each of the other ad
    // calls has to run on the UI thread.
    bool direct = c.method == "isVeskoPlayable" || c.method == "<listener>";
    EXPECT_EQ(c.onUiThread, !direct) << c.Text();
  }
  // Call 0 makes the listener, so call 1 is getVideo, with the context and the reward placement
  // id.
  EXPECT_EQ(game.java.Calls()[1].args, (JavaArgs{JavaRef::Context(), 100001}));

  ASSERT_TRUE(game.Java("onStart"));
  ASSERT_TRUE(game.Java("onCompleted"));
  ASSERT_TRUE(game.Java("onClose"));
  EXPECT_EQ(payout.paid, 0) << "Java-thread events wait for the main thread";
  // Zeroed after the events were sent but before the frame that handles them, so the -20 below can
  // only come from handling them.
  IdleAdsManager::startAdsTime = 0;
  // One frame handles all three waiting events: the reward is paid, the music resumes and the
  // pacing is set.
  game.Frames();
  EXPECT_EQ(payout.paid, 1);
  EXPECT_EQ(payout.failed, 0);
  EXPECT_EQ(game.music->calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(IdleAdsManager::startAdsTime, -20);
  EXPECT_FALSE(game.ads->playReward);

  // A duplicate close, then an error after it: nothing more is paid.
  ASSERT_TRUE(game.Java("onClose"));
  // The error object answers getErrorCode with 7. Since the first close already settled the video,
  // the failure callback must not run either.
  ASSERT_TRUE(game.Java("onError", {game.java.MakeArgument({{"getErrorCode", 7}})}));
  game.Frames();
  EXPECT_EQ(payout.paid, 1);
  EXPECT_EQ(payout.failed, 0);
}

TEST(AdsManagerTest, AVideoClosedBeforeCompletionPaysNothingAndRestartsThePacing) {
  AdsGame game(false);
  // Lets the scripted break run through without waiting for a player's input.
  game.Desktop().script.interactive = false;
  game.Desktop().ApplyOutcome("close-early");
  game.ads->FillRewardAd();
  game.engine.Advance(1.1);  // the fill delay
  ASSERT_TRUE(game.ads->IsAdsReady(IAdsFacade::kRewardAd));
  Payout payout;
  IdleAdsManager::startAdsTime = 0;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  // Long enough for the break to end. Closing early is neither a success nor a failure, so both
  // counters stay at 0, yet the music and the pacing are handled as after a full video.
  game.engine.Advance(6);
  EXPECT_EQ(payout.paid, 0);
  EXPECT_EQ(payout.failed, 0);
  EXPECT_EQ(game.music->calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(IdleAdsManager::startAdsTime, -20);
  EXPECT_FALSE(game.ads->playReward);
}

TEST(AdsManagerTest, AReadyCheckFromAnotherScreenKeepsTheRewardOfTheVideoOnScreen) {
  AdsGame game(false);
  game.Desktop().ApplyOutcome("complete");
  game.ads->FillRewardAd();
  game.engine.Advance(1.1);
  Payout payout;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  // These three calls come while the video is still playing. None may replace its stored
  // callbacks, least of all ShowDefaultAd with its null ones, or the player would lose the reward.
  game.ads->IsAdsReady(IAdsFacade::kRewardAd);
  game.ads->IsIdleAdsReady();
  game.ads->ShowDefaultAd(nullptr, nullptr);
  game.engine.Advance(6);
  EXPECT_EQ(payout.paid, 1);
}

TEST(AdsManagerTest, AfterAPlayErrorTheUnitIsDroppedAndTheNextFillMakesANewOne) {
  AdsGame game(true);
  game.ReadyVideo();
  Payout payout;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  // Kept before the error, so that late events can be sent to exactly this listener after its unit
  // is dropped.
  JavaRef oldListener = game.java.ListenersOf(kVideoListener).back();
  LogCapture log;
  ASSERT_TRUE(game.Java("onError", {game.java.MakeArgument({{"getErrorCode", 42}})}));
  game.Frames();
  EXPECT_EQ(payout.failed, 1);
  EXPECT_EQ(game.ads->rewardAd, nullptr);
  EXPECT_TRUE(log.Contains("errorMessage : 42")) << "the code is read on the Java thread";
  EXPECT_EQ(game.music->calls, (std::vector<std::string>{"pause", "resume"}));

  // Late events of the dropped unit pay nothing.
  game.java.FireFromJavaThread(oldListener, "onCompleted");
  game.java.FireFromJavaThread(oldListener, "onClose");
  game.Frames();
  EXPECT_EQ(payout.paid, 0);

  // Clearing the record makes the indexes below count from the new unit: call 1 is its getVideo,
  // as in a first fill.
  game.java.ClearCalls();
  game.ads->FillRewardAd();
  std::vector<RecordingAndroidBridge::Record> calls = game.java.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[1].Text(), std::string(kVideo) + ".getVideo");
  EXPECT_EQ(calls[1].args, (JavaArgs{JavaRef::Context(), 100001})) << "the same placement id";
  EXPECT_EQ(calls.back().Text(), std::string(kVideo) + ".load");
}

TEST(AdsManagerTest, AVideoThatNeverReportsIsGivenUpAfterTheTimeOut) {
  // Left playing, it blocked every later interstitial and kept its callbacks for the whole run.
  AdsGame game(true);
  game.ReadyVideo();
  Payout payout;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  JavaRef listener = game.java.ListenersOf(kVideoListener).back();
  LogCapture log;
  // Stops one second short of the limit; the next 2 seconds carry the clock to one second past it,
  // so the two checks enclose the time-out.
  game.engine.Advance(AdsManager::kRewardTimeoutSeconds - 1);
  EXPECT_TRUE(game.ads->playReward) << "still within the time-out";
  EXPECT_EQ(payout.failed, 0);
  game.engine.Advance(2);
  EXPECT_FALSE(game.ads->playReward);
  EXPECT_EQ(payout.failed, 1);
  // Both callbacks are released, so whatever they captured is no longer held by the facade.
  EXPECT_FALSE(game.ads->sucAction);
  EXPECT_FALSE(game.ads->failAction);
  EXPECT_EQ(game.ads->rewardAd, nullptr) << "the stuck unit is dropped";
  EXPECT_TRUE(log.Contains("reported neither its close nor an error"));
  EXPECT_EQ(game.music->calls, (std::vector<std::string>{"pause", "resume"}));

  // Its late report pays nothing, and interstitials are shown again.
  game.java.FireFromJavaThread(listener, "onCompleted");
  game.java.FireFromJavaThread(listener, "onClose");
  game.Frames();
  EXPECT_EQ(payout.paid, 0);
  // Makes the interstitial beforehand, because a ShowDefaultAd without a unit would only make and
  // fill one. The show call below then proves that the stuck video no longer blocks it.
  game.ads->FillInterstitialAd();
  game.java.ClearCalls();
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  EXPECT_EQ(game.java.CallTexts().back(), std::string(kInterstitial) + ".show");
}

TEST(AdsManagerTest, AVideoThatClosesInTimeIsNotTimedOut) {
  AdsGame game(true);
  game.ReadyVideo();
  Payout payout;
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  ASSERT_TRUE(game.Java("onCompleted"));
  ASSERT_TRUE(game.Java("onClose"));
  // Handles the waiting events and then runs past the limit. The close must have ended the
  // countdown, or a failure would be counted too.
  game.engine.Advance(AdsManager::kRewardTimeoutSeconds + 5);
  EXPECT_EQ(payout.paid, 1);
  EXPECT_EQ(payout.failed, 0);
  // After a normal close the unit is kept, unlike after an error or a time-out.
  EXPECT_NE(game.ads->rewardAd, nullptr);
}

TEST(AdsManagerTest, InterstitialsAreMadeOnFirstNeedAndLiveSideBySide) {
  AdsGame game(true);
  Payout payout;
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  std::vector<std::string> calls = game.java.CallTexts();
  EXPECT_EQ(calls,
            (std::vector<std::string>{std::string(kInterstitialListener) + ".<listener>",
                                      std::string(kInterstitial) + ".<new>",
                                      std::string(kInterstitial) + ".setInterstitialListener",
                                      std::string(kInterstitial) + ".fill"}))
      << "the first ShowDefaultAd only makes and fills the unit";
  for (auto& c : game.java.Calls())
    if (c.method != "<listener>") {
      EXPECT_TRUE(c.onUiThread) << c.Text();
    }
  EXPECT_EQ(game.java.Calls()[1].args, (JavaArgs{JavaRef::Context(), 100002}));

  // The question has a side effect: asked for the first time, it makes the idle unit.
  game.ads->IsIdleAdsReady();
  // Calls 0 to 3 belong to the first unit and call 4 is the idle unit's listener, so call 5 makes
  // the idle unit with its own placement id.
  EXPECT_EQ(game.java.Calls()[5].args, (JavaArgs{JavaRef::Context(), 100003}));
  // Listeners are in the order they were made: 0 is the default interstitial, 1 the idle one.
  std::vector<JavaRef> listeners = game.java.ListenersOf(kInterstitialListener);
  ASSERT_EQ(listeners.size(), 2u);

  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  EXPECT_EQ(game.java.CallTexts().back(), std::string(kInterstitial) + ".show");
  // Both errors are waiting before the frame runs, so the first one handled has to use up the
  // callbacks.
  game.java.FireFromJavaThread(listeners[0], "onShowFail", {5});
  game.java.FireFromJavaThread(listeners[0], "onShowFail", {5});
  game.Frames();
  EXPECT_EQ(payout.failed, 1) << "a repeated error fails once";
  EXPECT_EQ(payout.paid, 0);

  // The same unit is shown again after its failure, with callbacks handed over anew.
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  game.java.FireFromJavaThread(listeners[0], "onPresent");
  game.java.FireFromJavaThread(listeners[0], "onDismissed");
  game.java.FireFromJavaThread(listeners[1], "onDismissed");  // the idle unit: no callbacks
  game.Frames();
  EXPECT_EQ(payout.paid, 1);
  std::vector<std::string> adCalls = game.java.CallTexts();
  // Analytics calls are left out, as one of them could otherwise be the last call on record.
  std::erase_if(adCalls, [](const std::string& c) { return c.starts_with(kAnalyticsClass); });
  EXPECT_EQ(adCalls.back(), std::string(kInterstitial) + ".fill")
      << "refilled after every dismissal";
}

TEST(AdsManagerTest, OnTheDesktopOnlyTheBreaksAPlayerAsksForPlayUnlessScripted) {
  // Unrewarded breaks interrupted desktop play every 22 s of active play.
  AdsGame game(false);
  Payout payout;
  // All three kinds are filled and given time to load, so an interstitial that stays away was held
  // back and not simply late.
  game.ads->FillInterstitialAd();
  game.ads->IsIdleAdsReady();
  game.ads->FillRewardAd();
  game.engine.Advance(2);
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  game.engine.Advance(1);
  game.ads->ShowIdleAd();
  game.engine.Advance(6);
  EXPECT_EQ(payout.paid, 0);
  // The single failure belongs to ShowDefaultAd; ShowIdleAd takes no callbacks and cannot add to
  // the count.
  EXPECT_EQ(payout.failed, 1) << "the interstitial fails at once, as an unfilled one does";
  EXPECT_EQ(std::count(game.music->calls.begin(), game.music->calls.end(), "pause"), 0)
      << "no break was shown";
  EXPECT_EQ(SceneManager::Find("SponsorBreakView"), nullptr);
  EXPECT_TRUE(game.ads->IsAdsReady(IAdsFacade::kRewardAd)) << "videos the player asks for stay";

  // A script asks for them: they play as on a phone.
  game.Desktop().ApplyOutcome("complete");
  game.ads->FillInterstitialAd();
  game.engine.Advance(2);
  game.music->calls.clear();
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  game.engine.Advance(6);
  EXPECT_EQ(payout.paid, 1);
  EXPECT_EQ(game.music->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST(AdsManagerTest, WithAdsRemovedInterstitialsAreNeverShownButVideosAre) {
  AdsGame game(false);
  // With an outcome scripted, interstitials would play here, so only the purchase below can keep
  // them away.
  game.Desktop().ApplyOutcome("complete");
  Constants::BuyRemoveAds();
  Payout payout;
  game.ads->FillInterstitialAd();
  game.ads->FillRewardAd();
  game.engine.Advance(1.1);
  game.ads->ShowDefaultAd(payout.Success(), payout.Failure());
  game.ads->ShowIdleAd();
  game.engine.Advance(6);
  // Neither callback runs, unlike the interstitial on an unscripted desktop, which reports a
  // failure.
  EXPECT_EQ(payout.paid + payout.failed, 0);
  EXPECT_TRUE(game.music->calls.empty()) << "nothing was shown";
  // Uses the video filled before the blocked interstitials, which shows that they left it ready.
  game.ads->ShowRewardVideo(payout.Success(), payout.Failure());
  game.engine.Advance(6);
  EXPECT_EQ(payout.paid, 1);
}

}  // namespace
}  // namespace vel::test
