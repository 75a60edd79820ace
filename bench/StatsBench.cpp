// The frame measurement's own cost: what recording one frame and summarising the window (as the
// overlay does every frame) take, and that neither allocates.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/FrameStats.h"

namespace {

using vel::bench::AllocationCounter;

void BM_FrameStatsRecordAndSummarize(benchmark::State& state) {
  AllocationCounter::MarkMainThread();
  vel::FrameStats stats;
  const vel::FrameStats::Counters drawn{97, 1, 0, 922, 39, 421};
  double sink = 0;
  auto frame = [&] {
    stats.BeginFrame();
    stats.AddDrawn(drawn, 1.5);
    stats.AddEngineTime(1.6);
    stats.EndFrame();
    sink += stats.Summarize().frameMillis.p95;
  };
  for (int i = 0; i < vel::FrameStats::kWindow; ++i) frame();  // a full window
  AllocationCounter::Start();
  for (auto _ : state) frame();
  AllocationCounter::Stop();
  benchmark::DoNotOptimize(sink);
  long allocations = AllocationCounter::Count();
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("measuring a frame allocated");
}
BENCHMARK(BM_FrameStatsRecordAndSummarize)->Unit(benchmark::kMicrosecond);

}  // namespace
