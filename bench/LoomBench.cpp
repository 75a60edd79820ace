// The main-thread dispatcher under load: eight producer threads queuing 10,000 actions each (none
// lost, each producer's order kept), and one frame draining 1,000 queued actions (no allocation on
// the main thread once its batch has grown).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "game/services/Loom.h"
#include "platform/scene.h"

using vel::bench::AllocationCounter;

namespace {

struct Game {
  vel::Engine engine{vel::Engine::Options{}, nullptr, nullptr};
  vel::Loom* loom = nullptr;
  Game() {
    AllocationCounter::MarkMainThread();
    vel::Loom::Initialize();
    loom = vel::Loom::Current();
    engine.RunFrames(1);
  }
};

void BM_LoomEightProducers(benchmark::State& state) {
  constexpr int kProducers = 8, kEach = 10'000;
  Game game;
  // Each producer's actions record their sequence number; the main thread checks the order.
  std::vector<int> last(kProducers, -1);
  long ran = 0;
  bool ordered = true;
  for (auto _ : state) {
    std::fill(last.begin(), last.end(), -1);
    ran = 0;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&, p] {
        for (int i = 0; i < kEach; ++i)
          vel::Loom::QueueOnMainThread([&, p, i] {
            ordered = ordered && last[p] == i - 1;
            last[p] = i;
            ++ran;
          });
      });
    for (auto& t : producers) t.join();
    game.engine.RunFrames(1);
  }
  if (ran != kProducers * kEach || !ordered) state.SkipWithError("actions lost or out of order");
  state.counters["actions"] = static_cast<double>(ran);
  state.SetItemsProcessed(state.iterations() * kProducers * kEach);
}
BENCHMARK(BM_LoomEightProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoomDrainThousand(benchmark::State& state) {
  Game game;
  long sum = 0;
  auto queue = [&] {
    for (int i = 0; i < 1000; ++i) vel::Loom::QueueOnMainThread([&sum, i] { sum += i; });
  };
  // Warm up: the batches reach their steady size.
  for (int i = 0; i < 3; ++i) {
    queue();
    game.loom->onFrame();
  }
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    queue();
    AllocationCounter::Start();
    state.ResumeTiming();
    game.loom->onFrame();
    state.PauseTiming();
    AllocationCounter::Stop();
    allocations += AllocationCounter::Count();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocations_per_drain"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("the drain allocated on the main thread");
}
BENCHMARK(BM_LoomDrainThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
