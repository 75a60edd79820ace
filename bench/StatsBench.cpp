// The frame measurement's own cost: recording one frame and summarising the window, and the
// overlay written from it and drawn (as the window does every frame with F3 on), each checked to
// allocate nothing once warm.
//
//   velunara_bench --benchmark_filter='FrameStats|Overlay'
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/render/gl/OffscreenRenderer.h"

namespace {

using vel::bench::AllocationCounter;

constexpr vel::FrameStats::Counters kDrawn{97, 1, 0, 922, 39, 421};

// One measured frame whose times vary from frame to frame, as real ones do.
void MeasureFrame(vel::FrameStats& stats, int i) {
  stats.BeginFrame();
  stats.AddDrawn(kDrawn, 14.0 + (i * 37 % 100) * 0.13);
  stats.AddEngineTime(14.1 + (i * 37 % 100) * 0.13);
  stats.EndFrame();
}

void Report(benchmark::State& state, long allocations, const char* what) {
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError(what);
}

void BM_FrameStatsRecordAndSummarize(benchmark::State& state) {
  AllocationCounter::MarkMainThread();
  vel::FrameStats stats;
  double sink = 0;
  int i = 0;
  for (; i < vel::FrameStats::kWindow; ++i) MeasureFrame(stats, i);  // a full window
  AllocationCounter::Start();
  for (auto _ : state) {
    MeasureFrame(stats, i++);
    sink += stats.Summarize().frameMillis.p95;
  }
  AllocationCounter::Stop();
  benchmark::DoNotOptimize(sink);
  Report(state, AllocationCounter::Count(), "measuring a frame allocated");
}
BENCHMARK(BM_FrameStatsRecordAndSummarize)->Unit(benchmark::kMicrosecond);

// The overlay's four lines written from the summary and drawn over a 540x960 frame.
void BM_OverlayWriteAndDraw(benchmark::State& state) {
  AllocationCounter::MarkMainThread();
  vel::Engine engine({}, nullptr, nullptr);
  vel::OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine.AssetsDir(), error) || !renderer.Render(540, 960, 0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const vel::Viewport area{0, 0, 540, 960};
  vel::FrameStats stats;
  std::vector<std::string> lines;
  auto frame = [&](int i) {
    MeasureFrame(stats, i);
    stats.WriteOverlay(lines, area.width, area.height);
    renderer.GetRenderer().DrawOverlay(area, lines);
  };
  // Warm-up: every digit's glyph, the buffers at their size.
  int i = 0;
  for (; i < 300; ++i) frame(i);
  renderer.Finish();
  AllocationCounter::Start();
  for (auto _ : state) frame(i++);
  AllocationCounter::Stop();
  renderer.Finish();
  Report(state, AllocationCounter::Count(), "the overlay allocated");
}
BENCHMARK(BM_OverlayWriteAndDraw)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
