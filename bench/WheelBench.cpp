// A spinning prize wheel's frame: the motion step alone, and the lucky wheel's own frame in the
// real main scene (the step and its wheel's rotation), both without a heap allocation; and the
// weighted draw.
//
//   velunara_bench --benchmark_filter=Wheel
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "game/wheels/WheelNormalView.h"
#include "game/wheels/WheelSpin.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace {

using vel::bench::AllocationCounter;

void Report(benchmark::State& state, long allocations) {
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("a spinning wheel's frame allocated");
}

// One 60 Hz frame of the motion, a new spin started whenever one stops.
void BM_WheelSpinStep(benchmark::State& state) {
  vel::Engine engine({}, nullptr, std::make_unique<vel::FixedDevice>());
  AllocationCounter::MarkMainThread();
  vel::WheelSpin spin;
  int stops = 0;
  AllocationCounter::Start();
  for (auto _ : state) {
    if (!spin.startLottery) spin.Start(stops++ % 8, 8);
    benchmark::DoNotOptimize(spin.Step(1.0f / 60.0f));
  }
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count());
}
BENCHMARK(BM_WheelSpinStep);

// The lucky wheel's frame hook over the main scene while it spins: the step and the rotation of
// its wheel node (the sectors, labels and pictures below it follow through the transform). The
// 20 ms frames of the last real frame drive it: a spin lasts about 280 of them.
void BM_LuckyWheelSpinningFrame(benchmark::State& state) {
  vel::LogCapture quiet;
  vel::Engine engine({}, nullptr, std::make_unique<vel::FixedDevice>());
  AllocationCounter::MarkMainThread();
  engine.Scenes().LoadSceneNow("MyGame");
  engine.RunFrames(5);
  vel::Node* node = vel::Resources::InstantiateView(vel::WheelNormalView::kPath,
                                                    vel::SceneManager::Find("Canvas"));
  engine.RunFrames(2);
  auto* view = node ? node->GetComponent<vel::WheelNormalView>() : nullptr;
  if (!view || view->prizeItems.empty()) {
    state.SkipWithError("the lucky wheel did not open");
    return;
  }
  const int count = static_cast<int>(view->prizeItems.size());
  int spins = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (!view->spin.startLottery) view->spin.Start(spins++ % count, count);
    AllocationCounter::Start();
    view->onFrame();
    AllocationCounter::Stop();
    // The frame that stops the wheel opens its prize page (texts, a routine): not a spinning
    // frame.
    if (view->spin.startLottery) allocations += AllocationCounter::Count();
  }
  Report(state, allocations);
  state.counters["spins"] = spins;
}
BENCHMARK(BM_LuckyWheelSpinningFrame);

// One weighted draw over the lucky wheel's eight sectors.
void BM_WheelDraw(benchmark::State& state) {
  vel::Engine engine({}, nullptr, std::make_unique<vel::FixedDevice>());
  const std::vector<float> p = {0.20f, 0.12f, 0.20f, 0.06f, 0.20f, 0.10f, 0.02f, 0.10f};
  for (auto _ : state) benchmark::DoNotOptimize(vel::WheelSpin::GetPrizeId(p));
}
BENCHMARK(BM_WheelDraw);

}  // namespace
