// The countdown component on the virtual clock: progress, completion, repeat, pauses, destroy.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/startup/MyTimer.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {
namespace {

// RunTo takes a point on the clock, not a duration: RunTo(0.5) followed by RunTo(1.5) runs one
// more second. The tiny margin keeps rounding from adding a frame.
class MyTimerTest : public ::testing::Test {
 protected:
  Engine engine{{}, nullptr, nullptr};
  // Runs frames until the real clock reaches `seconds`.
  void RunTo(double seconds) {
    while (TicksToSeconds(engine.GetClock().realTime) < seconds - 1e-9) engine.RunFrames(1);
  }
};

TEST_F(MyTimerTest, RepeatingTimerFiresEveryTwoSecondsAndIgnoresTimeInTheBackground) {
  MyTimer* timer = MyTimer::createTimer("Countdown");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(MyTimer::getTimer("Countdown"), timer);
  // Stores the time of each firing, so the checks can measure the gaps as well as the count.
  std::vector<double> fired;
  float lastProgress = -1;
  timer->startTiming(
      2.0f, [&] { fired.push_back(Time::RealTime()); }, [&](float p) { lastProgress = p; }, true,
      true, true);
  RunTo(1.0);
  EXPECT_NEAR(lastProgress, 0.5f, 0.011f);
  RunTo(2.0);
  EXPECT_TRUE(fired.empty()) << "fires only once more than 2 s have passed";
  RunTo(3.0);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_GT(fired[0], 2.0);
  // The limit allows two 20 ms frames after the two-second mark, plus a little for rounding.
  EXPECT_LE(fired[0], 2.041);  // tested once per 20 ms frame

  engine.SendAppPause(true);
  // The real clock keeps running during the pause, so the timer itself has to leave these ten
  // seconds out.
  RunTo(13.0);  // ten seconds in the background
  EXPECT_EQ(fired.size(), 1u);
  engine.SendAppPause(false);
  // About 0.98 s of the second round had run before the pause, so about 1.02 s remain after 13.0.
  // The next firing is due near 14.02, and the third near 16.04.
  RunTo(13.9);
  EXPECT_EQ(fired.size(), 1u) << "paused time must not count";
  RunTo(16.5);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_NEAR(fired[1] - fired[0], 12.0, 0.041);  // 2 s of running plus 10 s paused
  EXPECT_NEAR(fired[2] - fired[1], 2.0, 0.041);
  EXPECT_FALSE(timer->isEnd);
  EXPECT_NE(MyTimer::getTimer("Countdown"), nullptr);
}

TEST_F(MyTimerTest, OneShotTimerEndsAndDestroysItsObject) {
  MyTimer* timer = MyTimer::createTimer("Once");
  int fired = 0;
  timer->startTiming(0.5f, [&] { ++fired; });
  RunTo(0.4);
  EXPECT_NEAR(timer->GetLeftTime(), 0.1f, 0.021f);
  RunTo(2.0);
  EXPECT_EQ(fired, 1);
  // The lookup by name is used because the timer's object is gone and the old pointer must not be
  // followed.
  EXPECT_EQ(MyTimer::getTimer("Once"), nullptr);
}

TEST_F(MyTimerTest, KeptTimerWarnsWhenPausedOrResumedAfterItEnded) {
  MyTimer* timer = MyTimer::createTimer("Kept");
  // With both last flags false, the timer ends after one round but its object stays, so it can
  // still be called.
  timer->startTiming(0.1f, nullptr, nullptr, true, false, false);
  RunTo(0.5);
  ASSERT_TRUE(timer->isEnd);
  ASSERT_EQ(MyTimer::getTimer("Kept"), timer);
  LogCapture log;
  timer->pauseTimer();
  timer->connitueTimer();
  EXPECT_TRUE(log.Contains("计时已经结束！"));
  EXPECT_TRUE(log.Contains("计时已经结束！请从新计时！"));
  timer->isLog = false;
  log.Clear();
  // The pause message from the app reaches the ended timer too, and with logging off it must add
  // no line.
  engine.SendAppPause(true);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MyTimerTest, ScaledTimerStopsWithTimeScaleAndIdleTimerIgnoresAppResume) {
  MyTimer* scaled = MyTimer::createTimer("Scaled");
  MyTimer* idle = MyTimer::createTimer("Idle");
  int scaledFired = 0, idleFired = 0;
  // Sets the callback without starting the timer, so a wrongful start by the app's resume would
  // show up in the count.
  idle->onCompleted = [&] { ++idleFired; };
  scaled->startTiming(
      1.0f, [&] { ++scaledFired; }, nullptr, false);
  // Real time runs on to 5 s while scaled time stands still. After the scale returns to 1, the
  // timer still needs its full second and fires by 6.1.
  Time::SetTimeScale(0);
  RunTo(5.0);
  EXPECT_EQ(scaledFired, 0);
  engine.SendAppPause(true);
  engine.SendAppPause(false);  // must not start a timer that was never started
  Time::SetTimeScale(1);
  RunTo(6.1);
  EXPECT_EQ(scaledFired, 1);
  EXPECT_EQ(idleFired, 0);
  EXPECT_FALSE(idle->isTimer);
}

TEST_F(MyTimerTest, ChangingTheTargetExtendsARunningTimer) {
  MyTimer* timer = MyTimer::createTimer("Longer");
  int fired = 0;
  timer->startTiming(1.0f, [&] { ++fired; });
  RunTo(0.5);
  // The second is added to the target and does not replace it: 1.0 becomes 2.0, which leaves 0.5 s
  // at 1.5. A replaced target would already have fired by then.
  timer->changeTargetTime(1.0f);
  RunTo(1.5);
  EXPECT_EQ(fired, 0);
  EXPECT_NEAR(timer->GetLeftTime(), 0.5f, 0.021f);
  RunTo(2.1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vel
