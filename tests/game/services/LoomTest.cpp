// The main-thread dispatcher: order across producer threads, delays in game time, a failing
// action, a dispatcher that is gone, creation off the main thread, and the background limit.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/Loom.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

struct LoomGame {
  Engine engine{TestOptions(), nullptr, nullptr};  // 20 ms per frame
  LoomGame() {
    // Made here on the main thread; the frame that follows gives Loom a frame time, which delayed
    // actions from other threads are stamped with.
    Loom::Initialize();
    engine.RunFrames(1);
  }
};

TEST(LoomTest, ActionsFromTwoThreadsRunOnTheNextFrameInAppendOrder) {
  LoomGame game;
  std::vector<std::string> ran;  // main thread only
  // Joining a before b is started fixes the append order without relying on timing.
  std::thread a([&] { Loom::QueueOnMainThread([&] { ran.push_back("a"); }); });
  a.join();
  std::thread b([&] {
    Loom::QueueOnMainThread([&] {
      ran.push_back("b");
      // Queued while a batch runs, this goes into the next one, so an action that queues itself
      // again cannot keep a single frame going forever.
      Loom::QueueOnMainThread([&] { ran.push_back("queued while running"); });
    });
  });
  b.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the producer's thread or before the next frame";
  game.engine.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  game.engine.RunFrames(1);
  EXPECT_EQ(ran.back(), "queued while running");
}

TEST(LoomTest, ADelayedActionRunsOnTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    float delay;
    float timeScale;
    bool fromOtherThread;
    Ticks expectedAfter;  // game time from queueing to the frame that runs it
  };
  // With 20 ms frames, 0.5 s takes 25 frames; at half time scale a frame adds 10 ms of game time,
  // so it takes 50.
  const Case cases[] = {
      {0.5f, 1.0f, false, 500'000},
      {0.5f, 1.0f, true, 500'000},   // stamped with the time of the last frame
      {0.01f, 1.0f, false, 20'000},  // less than a frame: the next frame
      {0.5f, 0.5f, false, 500'000},  // game time: twice as many frames
  };
  for (const Case& c : cases) {
    LoomGame game;
    Time::SetTimeScale(c.timeScale);
    // No frame runs before the queueing below, so the main thread and a producer thread count from
    // this same time.
    Ticks queuedAt = Time::Now().time;
    Ticks ranAt = -1;
    auto action = [&ranAt] { ranAt = Time::Now().time; };
    if (c.fromOtherThread)
      std::thread([&] { Loom::QueueOnMainThread(action, c.delay); }).join();
    else
      Loom::QueueOnMainThread(action, c.delay);
    // The limit lies well above the 50 frames of the slowest case; a lost action leaves ranAt at
    // -1 and fails the last check instead of hanging.
    for (int i = 0; i < 200 && ranAt < 0; ++i) {
      game.engine.RunFrames(1);
      if (ranAt < 0) {
        EXPECT_LT(Time::Now().time - queuedAt, c.expectedAfter);
      }
    }
    EXPECT_EQ(ranAt - queuedAt, c.expectedAfter)
        << "delay " << c.delay << " scale " << c.timeScale << " other thread " << c.fromOtherThread;
  }
}

TEST(LoomTest, AThrowingActionIsLoggedAndTheBatchGoesOn) {
  LoomGame game;
  LogCapture log;
  int ran = 0;
  // Each throwing action is queued ahead of a counting one, once without and once with a delay;
  // 0.1 s is five frames, so six are enough for both.
  Loom::QueueOnMainThread([] { throw std::runtime_error("boom"); });
  Loom::QueueOnMainThread([&] { ++ran; });
  Loom::QueueOnMainThread([] { throw std::runtime_error("late boom"); }, 0.1f);
  Loom::QueueOnMainThread([&] { ++ran; }, 0.1f);
  game.engine.RunFrames(6);
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(log.Contains("Loom: a queued action failed: boom"));
  EXPECT_TRUE(log.Contains("Loom: a queued action failed: late boom"));
}

TEST(LoomTest, OnceTheDispatcherIsGoneActionsAreDroppedAndItIsNotMadeAgain) {
  LoomGame game;
  int ran = 0;
  // Still waiting when the dispatcher goes, so it must be dropped with it; the ten frames below
  // cover twice its delay.
  Loom::QueueOnMainThread([&] { ++ran; }, 0.1f);
  Destroy(SceneManager::Find("Loom"));
  Loom::QueueOnMainThread([&] { ++ran; });
  Loom::QueueOnMainThread([&] { ++ran; }, 0.1f);
  std::thread([&] { Loom::QueueOnMainThread([&] { ++ran; }, 0.1f); }).join();
  EXPECT_EQ(Loom::Current(), nullptr) << "one dispatcher per game";
  game.engine.RunFrames(10);
  EXPECT_EQ(ran, 0);

  Engine next{TestOptions(), nullptr, nullptr};
  EXPECT_NE(Loom::Current(), nullptr) << "a new game makes its own";
}

TEST(LoomTest, MakingTheDispatcherOffTheMainThreadIsRefused) {
  Engine engine{TestOptions(), nullptr, nullptr};
  LogCapture log;
  // A non-null marker that is never dereferenced, so the null checked below must come from
  // Current.
  Loom* seen = reinterpret_cast<Loom*>(1);
  std::thread([&] { seen = Loom::Current(); }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(SceneManager::Find("Loom"), nullptr);
  EXPECT_TRUE(log.Contains("Loom: the dispatcher can only be made on the main thread"));
  // A refused attempt must not use up the one creation allowed per game.
  EXPECT_NE(Loom::Current(), nullptr);
}

TEST(LoomTest, ANinthBackgroundActionWaitsForAFreeThread) {
  Engine engine{TestOptions(), nullptr, nullptr};
  std::mutex m;
  std::condition_variable cv;
  int started = 0, peak = 0, running = 0;
  bool release = false;
  auto blocker = [&] {
    std::unique_lock lock(m);
    ++started;
    peak = std::max(peak, ++running);
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    --running;
  };
  // RunAsync must return for the extra action too: release is set only further down, so a blocking
  // call would hang here.
  for (int i = 0; i < Loom::maxThreads + 1; ++i) Loom::RunAsync(blocker);
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return started == Loom::maxThreads; }));
  }
  // Give a wrongly started ninth thread the chance to show itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    std::lock_guard lock(m);
    EXPECT_EQ(started, Loom::maxThreads) << "the ninth must wait";
    EXPECT_EQ(Loom::NumThreads(), Loom::maxThreads);
    // Changed under m so that no blocker misses it between testing release and going to sleep.
    release = true;
  }
  cv.notify_all();
  Loom::JoinBackground();
  EXPECT_EQ(started, Loom::maxThreads + 1);
  EXPECT_EQ(peak, Loom::maxThreads);
  EXPECT_EQ(Loom::NumThreads(), 0);
}

TEST(LoomTest, AFailingBackgroundActionIsLoggedAndFreesItsThread) {
  Engine engine{TestOptions(), nullptr, nullptr};
  LogCapture log;
  // Without a catch around the action, the exception would leave the thread's function and end the
  // process.
  Loom::RunAsync([] { throw std::runtime_error("disk full"); });
  Loom::JoinBackground();
  EXPECT_EQ(Loom::NumThreads(), 0);
  EXPECT_TRUE(log.Contains("a background action failed: disk full"));
}

}  // namespace
}  // namespace vel::test
