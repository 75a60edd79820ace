// The frame measurement: its figures over the window, which span counts as one frame, and the
// parts the engine's frame reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/FrameStats.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Leaves the drawn flag and the counters at their defaults; tests that need them set them on the
// returned sample.
FrameStats::Sample Timed(double frame, double logic = 0, double render = 0) {
  FrameStats::Sample s;
  s.frameMillis = frame;
  s.logicMillis = logic;
  s.renderMillis = render;
  return s;
}

// Both ends are included, so Range(1, 20) holds 20 values.
std::vector<double> Range(int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  // Recorded out of order: the figures must not depend on the order frames came in.
  std::shuffle(v.begin(), v.end(), std::mt19937(3));
  return v;
}

// The nearest-rank p95 is the value at 0.95 times the count, rounded up. Twenty frames give rank
// 19 and a hundred give 95, while four give 3.8, so the fourth and largest.
TEST(FrameStatsTest, SpreadsAreTheMeanMedianNearestRankP95AndExtremes) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double mean, median, p95, min, max;
  };
  // For {4, 1, 3, 2} the sorted middle pair is 2 and 3, so the median is 2.5.
  const Case cases[] = {
      {"one frame", {5}, 5, 5, 5, 5, 5},
      {"an even count takes the middle pair", {4, 1, 3, 2}, 2.5, 2.5, 4, 1, 4},
      {"odd count", {9, 1, 5}, 5, 5, 9, 1, 9},
      {"p95 of 20 is the 19th", Range(1, 20), 10.5, 10.5, 19, 1, 20},
      {"p95 of 100 is the 95th", Range(1, 100), 50.5, 50.5, 95, 1, 100},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps earlier values out of the window. The case with 100 frames
    // also needs the window to hold at least that many.
    FrameStats stats;
    // Logic and render get their own columns (twice and a tenth of the frame).
    for (double v : c.values) stats.Record(Timed(v, 2 * v, v / 10));
    FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.frames, static_cast<int>(c.values.size())) << c.what;
    EXPECT_DOUBLE_EQ(s.frameMillis.mean, c.mean) << c.what;
    EXPECT_DOUBLE_EQ(s.frameMillis.median, c.median) << c.what;
    EXPECT_DOUBLE_EQ(s.frameMillis.p95, c.p95) << c.what;
    EXPECT_DOUBLE_EQ(s.frameMillis.min, c.min) << c.what;
    EXPECT_DOUBLE_EQ(s.frameMillis.max, c.max) << c.what;
    EXPECT_DOUBLE_EQ(s.logicMillis.p95, 2 * c.p95) << c.what;
    EXPECT_DOUBLE_EQ(s.renderMillis.max, c.max / 10) << c.what;
    // The rate comes from the mean frame time: a mean of 2.5 ms gives 400 frames a second.
    EXPECT_DOUBLE_EQ(s.fps, 1000.0 / c.mean) << c.what;
  }
}

TEST(FrameStatsTest, TheWindowHoldsTheLatestFramesAndTheLastFramesCounters) {
  FrameStats stats;
  EXPECT_EQ(stats.Summarize().frames, 0);
  EXPECT_EQ(stats.Summarize().fps, 0) << "no frames: no rate, not a division by zero";
  // Frame i takes i ms and makes i draw calls, so the figures reveal which frames were kept. The
  // count of 200 has to stay above the window size for the oldest to drop out.
  for (int i = 1; i <= 200; ++i) {
    FrameStats::Sample s = Timed(i);
    s.drawn = i % 2 == 0;
    s.counters.drawCalls = i;
    stats.Record(s);
  }
  FrameStats::Summary s = stats.Summarize();
  ASSERT_EQ(s.frames, FrameStats::kWindow);
  EXPECT_EQ(s.frameMillis.min, 200 - FrameStats::kWindow + 1) << "older frames left the window";
  EXPECT_EQ(s.frameMillis.max, 200);
  // Frame 200 is even and so was drawn, while 199 was not. The flag and the counters come from the
  // newest frame alone and are not combined over the window.
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.counters.drawCalls, 200);

  stats.Reset();
  EXPECT_EQ(stats.Summarize().frames, 0);
  stats.Record(Timed(7));
  EXPECT_EQ(stats.Summarize().frameMillis.max, 7) << "nothing from before the reset";
  EXPECT_FALSE(stats.Summarize().drawn);
}

// Begin and end calls nest, so a loop can bracket an engine frame that brackets itself, and one
// sample results.
TEST(FrameStatsTest, TheOutermostBeginAndEndMakeOneFrame) {
  FrameStats stats;
  stats.EndFrame();  // unmatched: nothing open, nothing recorded
  EXPECT_EQ(stats.Count(), 0);

  stats.BeginFrame();
  stats.BeginFrame();
  stats.AddEngineTime(3);
  stats.EndFrame();
  EXPECT_EQ(stats.Count(), 0) << "the inner end closes nothing";
  stats.BeginFrame();
  // The fourth counter, 8, is the one read back as triangles below. The 2 ms of drawing is
  // reported separately and later taken out of the engine time.
  stats.AddDrawn({5, 6, 7, 8, 9, 10}, 2);
  stats.AddEngineTime(5);
  stats.EndFrame();
  // Sleeps between the inner and the outer end, so the frame time reaches 2 ms only if it is
  // measured to the outer one.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  stats.EndFrame();
  ASSERT_EQ(stats.Count(), 1);
  // 3 + 5 ms of engine time less 2 ms of drawing leaves 6.
  EXPECT_EQ(stats.Last().logicMillis, 6) << "both engine frames, less the drawing";
  EXPECT_EQ(stats.Last().renderMillis, 2);
  EXPECT_GE(stats.Last().frameMillis, 2) << "up to the outer end";
  EXPECT_TRUE(stats.Last().drawn);
  EXPECT_EQ(stats.Last().counters.triangles, 8);

  // An empty pair still records a sample, and the sums and the drawn flag of the frame before must
  // not leak into it.
  stats.BeginFrame();
  stats.EndFrame();
  ASSERT_EQ(stats.Count(), 2);
  EXPECT_EQ(stats.Last().logicMillis, 0) << "a new frame starts from nothing";
  EXPECT_FALSE(stats.Last().drawn);
}

TEST(FrameStatsTest, EachEngineFrameIsMeasuredApartFromItsDrawing) {
  Engine engine{TestOptions(), nullptr, nullptr};
  engine.RunFrames(3);
  ASSERT_EQ(engine.Stats().Count(), 3);
  EXPECT_FALSE(engine.Stats().Last().drawn) << "no renderer: nothing drawn";
  EXPECT_EQ(engine.Stats().Last().renderMillis, 0);

  // A renderer that takes 3 ms and reports what it drew, in a frame whose logic takes 2 ms.
  engine.AddSystem(FramePhase::AfterRoutines,
                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
  // The renderer reports a flat 3 ms whatever its sleep really took, so the render time can be
  // compared exactly. The logic and frame times rest on real sleeps, which may overrun, so they
  // are checked as lower bounds.
  engine.AddSystem(FramePhase::Render, [&engine] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    engine.Stats().AddDrawn({2, 40, 0, 480, 0, 0}, 3);
  });
  engine.RunFrames(1);
  const FrameStats::Sample& s = engine.Stats().Last();
  EXPECT_EQ(s.renderMillis, 3);
  EXPECT_GE(s.logicMillis, 2) << "the frame's work outside the renderer";
  EXPECT_GE(s.frameMillis, 5);
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.counters.instances, 40);

  // A loop that brackets the engine's frame (and then presents) makes the frame longer.
  engine.Stats().BeginFrame();
  engine.Frame(20'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  engine.Stats().EndFrame();
  // Three frames, then one, then this one: the engine's own begin and end nest inside the outer
  // pair and add no second sample.
  EXPECT_EQ(engine.Stats().Count(), 5);
  // The reported 3 ms of drawing and the 3 ms sleep after the engine's frame both fall inside the
  // outer pair.
  EXPECT_GE(engine.Stats().Last().frameMillis, engine.Stats().Last().renderMillis + 3);
}

}  // namespace
}  // namespace vel::test
