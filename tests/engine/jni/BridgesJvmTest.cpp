// The game's Android bridges on a real JVM, with the Java stand-ins of the outside libraries:
// UI-thread order, events from Java threads on the main thread in the next frame and in order,
// nothing queued for an unset callback or delivered after dispose, references released, one
// reward however often the ranking page opened, and text and numbers passed whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/jni/JavaVm.h"
#include "engine/jni/JvmHarness.h"
#include "game/services/AppRater.h"
#include "game/services/DataLog.h"
#include "game/services/ExitAd.h"
#include "game/services/GameAnalyticsLog.h"
#include "game/services/InterstitialAd.h"
#include "game/services/Loom.h"
#include "game/services/QelRank.h"
#include "game/services/QelReward.h"
#include "game/services/QelShare.h"
#include "game/services/VideoAd.h"
#include "game/settings/HapticSoupManager.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A running game whose Android bridge is the JNI one.
class BridgesJvmTest : public testing::Test {
 protected:
  void SetUp() override {
    harness = JvmHarness::Get();
    ASSERT_NE(harness, nullptr);
    harness->ClearCalls();
    Services::Provide<AndroidBridge>(java());
    Loom::Initialize();
    engine.RunFrames(1);
    // Read last, so references taken by the setup itself belong to the baseline and a later
    // difference comes from the test body.
    refsBefore = java().LiveRefs();
  }
  void TearDown() override {
    // Work still posted would otherwise run into the next test and land in its record. The
    // exception check below covers only this thread, since JNI keeps pending exceptions per
    // thread.
    java().WaitForUiThread();
    EXPECT_FALSE(jni::JavaVm::Env()->ExceptionCheck()) << "a Java exception was left pending";
  }
  jni::JniAndroidBridge& java() { return harness->Bridge(); }
  std::vector<std::string> Calls() {
    java().WaitForUiThread();
    return Lines(harness->Calls());
  }
  void Fire(const std::string& key, const std::string& method) {
    java().CallStatic(JvmHarness::kRecorder, "fire", {key, method});
  }
  void FireInt(const std::string& key, const std::string& method, int arg) {
    java().CallStatic(JvmHarness::kRecorder, "fireInt", {key, method, arg});
  }

  Engine engine{TestOptions(), nullptr, nullptr};
  JvmHarness* harness = nullptr;
  int refsBefore = 0;
  // Taken while the fixture is built, on the thread that also runs the test body and its frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BridgesJvmTest, AnInterstitialIsMadeFilledShownAndDestroyedOnTheUiThreadInCallOrder) {
  {
    InterstitialAd ad(5);
    ad.FillAd();  // right after construction: must follow it, not miss the object
    ad.ShowAd();
  }  // destroyed right away: the destroy is posted after the construction too
  // The first two lines both come from the constructor, the last from the end of the block above.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Interstitial.<init>(Context,5)@ui",
                                               "Interstitial.setInterstitialListener(5)@ui",
                                               "Interstitial.fill(5)@ui", "Interstitial.show(5)@ui",
                                               "Interstitial.destroy(5)@ui"}));
  // Calls() has already waited for the UI thread, so the posted destroy is done when the
  // references are counted.
  EXPECT_EQ(java().LiveRefs(), refsBefore) << "the object and its listener are released";
}

TEST_F(BridgesJvmTest, EventsFromJavaThreadsArriveOnTheMainThreadInTheNextFrameInOrder) {
  InterstitialAd ad(6);
  std::map<int, std::vector<int>> byThread;  // thread -> sequence numbers as delivered
  int offMain = 0;
  ad.InterstitialAdShowError = [&](int code) {
    if (std::this_thread::get_id() != mainThread) ++offMain;
    // A code carries the thread in its millions and the sequence number in the rest: 2000017 goes
    // to list 2 as 17.
    byThread[code / 1000000].push_back(code % 1000000);
  };
  // The listener is set by a posted call, so it must be in place before the events are fired.
  java().WaitForUiThread();
  const int threads = 4, each = 250;
  java().CallStatic(JvmHarness::kRecorder, "fireFromThreads",
                    {std::string("Interstitial#6"), std::string("onShowFail"), threads, each});
  EXPECT_TRUE(byThread.empty()) << "nothing runs before the dispatcher's frame";
  // 4 threads of 250 events make 1000 queued actions. The count holds only if fireFromThreads
  // returns after its threads have finished.
  EXPECT_EQ(Loom::PendingActions(), static_cast<size_t>(threads * each));
  engine.RunFrames(1);
  EXPECT_EQ(offMain, 0);
  ASSERT_EQ(byThread.size(), static_cast<size_t>(threads));
  for (auto& [t, seq] : byThread) {
    // Checked before the loop so that seq[i] cannot read past the end. Only the order within a
    // thread is required; how the threads interleave is left open.
    ASSERT_EQ(seq.size(), static_cast<size_t>(each)) << "thread " << t;
    for (int i = 0; i < each; ++i) ASSERT_EQ(seq[i], i) << "thread " << t << " out of order";
  }
}

TEST_F(BridgesJvmTest, AnEventWithoutACallbackQueuesNothingAndNothingArrivesAfterDispose) {
  auto video = std::make_unique<VideoAd>(11);
  int closes = 0;
  video->VideoAdClose = [&] { ++closes; };
  java().WaitForUiThread();
  Fire("QelVideoManager#11", "onStart");  // no callback set
  // Zero before any frame has run shows that the callback is looked for when the event arrives,
  // not when the queue is emptied.
  EXPECT_EQ(Loom::PendingActions(), 0u);
  Fire("QelVideoManager#11", "onClose");  // queued, then the unit is disposed before the frame
  EXPECT_EQ(Loom::PendingActions(), 1u);
  video->Dispose();
  engine.RunFrames(1);
  EXPECT_EQ(closes, 0) << "an event queued before dispose is dropped on the main thread";
  Fire("QelVideoManager#11", "onClose");  // the Java side still holds the listener
  // Unlike the close queued before Dispose, this one is turned away on arrival and never reaches
  // the queue.
  EXPECT_EQ(Loom::PendingActions(), 0u);
  engine.RunFrames(1);
  EXPECT_EQ(closes, 0);
  video.reset();
  java().WaitForUiThread();
  EXPECT_EQ(java().LiveRefs(), refsBefore);
}

TEST_F(BridgesJvmTest, TheVideoReadsItsArgumentObjectsOnTheJavaThread) {
  VideoAd video(12);
  std::vector<std::string> got;
  video.VideoAdEnd = [&](bool success, bool clicked) {
    got.push_back(std::string("end ") + (success ? "1" : "0") + (clicked ? "1" : "0"));
  };
  video.VideoAdError = [&](int code) { got.push_back("error " + std::to_string(code)); };
  video.LoadAd();
  // The playable query runs directly on the main thread, so without this wait it could overtake
  // the posted load and change the recorded order.
  java().WaitForUiThread();
  EXPECT_TRUE(video.IsAdPlayable());
  java().CallStatic("com.qelapps.vesko.video.QelVideoManager", "fireEnd", {12, true, false});
  java().CallStatic("com.qelapps.vesko.video.QelVideoManager", "fireError", {12, 42});
  engine.RunFrames(1);
  // fireEnd's true and false become "10", success first and clicked second. One frame delivers
  // both events in the order they were fired.
  EXPECT_EQ(got, (std::vector<std::string>{"end 10", "error 42"}));
  std::vector<std::string> calls = Calls();
  EXPECT_EQ(calls[0], "QelVideoManager.getVideo(Context,12)@ui");
  EXPECT_EQ(calls[2], "QelVideoManager.load(12)@ui");
  EXPECT_EQ(calls[3], "QelVideoManager.isVeskoPlayable(12)@main");
}

TEST_F(BridgesJvmTest, AJavaExceptionInAPostedCallIsLoggedAndTheQueueGoesOn) {
  LogCapture log;
  // Set before the ad posts anything, so the fill below is the call that throws.
  java().CallStatic(JvmHarness::kRecorder, "failOn", {std::string("Interstitial.fill")});
  InterstitialAd ad(13);
  ad.FillAd();
  ad.ShowAd();
  java().WaitForUiThread();
  EXPECT_TRUE(log.Contains("com.qel.Interstitial.fill threw"));
  // The ad is still in scope, so its destroy is not yet posted and show is the last line.
  EXPECT_EQ(Calls().back(), "Interstitial.show(13)@ui");
}

TEST_F(BridgesJvmTest, TheExitAdKeepsTheLibrarysSpellingAndItsThreads) {
  int exits = 0;
  {
    ExitAd ad(21);
    ad.ExitAdExit = [&] { ++exits; };
    ad.Load();
    // Load is posted but Fill runs at once on the main thread, so the wait keeps load ahead of
    // fill in the record.
    java().WaitForUiThread();
    ad.Fill();
    ad.AppExit();
    java().WaitForUiThread();
    Fire("ExitScene#21", "onExit");
    engine.RunFrames(1);
  }
  EXPECT_EQ(exits, 1);
  // The lines are matched letter for letter, so "destory" must stay as the Java class spells it.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"ExitScene.<init>(Activity,21)@ui",
                                      "ExitScene.setListener(21)@ui", "ExitScene.load(21)@ui",
                                      "ExitScene.fill(21)@main", "ExitScene.destory(21)@ui"}));
  EXPECT_EQ(java().LiveRefs(), refsBefore);
}

TEST_F(BridgesJvmTest, ThreeVisitsToTheRankingPageAndOneRewardPayOnce) {
  java().CallStatic("com.rankapp.game.rank.Rank", "reset", {});
  int paid = 0, type = 0;
  QelRank::RewardedCallback = [&](int t) {
    ++paid;
    type = t;
  };
  for (int i = 0; i < 3; ++i) QelRank::GoToRankPage();
  // The reward callback is registered by a posted call, which must have run before the reward is
  // granted.
  java().WaitForUiThread();
  java().CallStatic("com.rankapp.game.rank.Rank", "grantReward", {3});
  engine.RunFrames(1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(type, 3);
  std::vector<std::string> calls = Calls();
  // Three page openings share one registration; one for each visit would let a single grant pay
  // three times.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Rank.addRewardCallback()@ui"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Rank.startRankActivity(Context)@ui"), 3);
  // The callback is static and captures this test's locals by reference, so it must be cleared
  // before they go out of scope.
  QelRank::RewardedCallback = nullptr;
  java().CallStatic("com.rankapp.game.rank.Rank", "grantReward", {3});
  engine.RunFrames(1);
  EXPECT_EQ(paid, 1) << "no callback, no payment";
}

TEST_F(BridgesJvmTest, RankReportsCarryANameOutsideTheBmpAndA40BitScoreWhole) {
  QelRank::ReportData("star \xF0\x9F\x8C\x9F", std::int64_t{1} << 40);
  java().WaitForUiThread();
  EXPECT_EQ(QelRank::GetRank(), 0);
  // The 7 is the name's length in Java characters: five for "star " and two for the surrogate pair
  // of the one symbol outside the BMP. The score, 2 to the 40th, would not fit in 32 bits.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Rank.reportData(Context,star \xF0\x9F\x8C\x9F,7,1099511627776)@ui",
                         "Rank.getRank(Context)@main"}));
}

TEST_F(BridgesJvmTest, RatingRewardPageShareHapticsAndAnalyticsReachTheirClasses) {
  LogCapture log;
  AppRater::SetFirstShowTime(0);
  AppRater::ShowRatingDialog();
  QelReward::ShowRewardDialog();
  QelReward::ShowRewardPage();
  QelShare::ShareScreenShot("/data/velunara/screencapture1.png");
  // The calls above are posted and those below run on the main thread, so waiting here fixes the
  // order of the whole record.
  java().WaitForUiThread();
  EXPECT_TRUE(HapticSoupManager::HapticFeedback());
  java().CallStatic("android.view.View", "setHapticResult", {false});
  EXPECT_FALSE(HapticSoupManager::HapticFeedback()) << "the system's answer is returned";
  java().CallStatic("android.view.View", "setHapticResult", {true});
  GameAnalyticsLog::LevelComplete(4, 1.5f);
  {
    DataLog data;
    data.StartLog();
    data.LogGalaxyItemClick("2");
  }
  // The device id is read twice, once for the account when the log starts and once for the event's
  // own deviceID field. Switching the haptic result leaves no line of its own.
  EXPECT_EQ(
      Calls(),
      (std::vector<std::string>{
          "Grade.setFirstShowTime(0)@ui", "Grade.showRatingDialogUntilPermit(Activity)@ui",
          "QelAudience.showRewardDialog(Activity)@ui",
          "QelAudience.showRewardActivity(Activity)@ui",
          "QelShare.shareScreenShot(Activity,/data/velunara/screencapture1.png)@ui",
          "View.performHapticFeedback(1)@main", "View.performHapticFeedback(1)@main",
          "GameAnalyticsWrapper.levelComplete(4,1.5)@main",
          "TalkingDataLog.start(Context,,1003)@main", "TalkingDataLog.getDeviceId(Context)@main",
          "TalkingDataLog.setAnonymousAccount(device-7)@main",
          "TalkingDataLog.getDeviceId(Context)@main",
          "TalkingDataLog.onEvent(GalaxyClick,{\"galaxyName\":\"2\",\"deviceID\":\"device-7\"})@"
          "main"}));
  EXPECT_TRUE(log.Contains("==========QelShareBridgeAndroid ShareScreenShot"));
  EXPECT_TRUE(log.Contains("showRewardActivity"));
}

}  // namespace
}  // namespace vel::test
