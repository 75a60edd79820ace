// Engine core costs: one frame with 1,000 components and 500 live routines, and one preference
// set on the SQLite store.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SqlitePrefStore.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace {

class Spinner : public vel::Component {
  VEL_COMPONENT(Spinner)
 public:
  float angle = 0;
  void onFrame() override { angle += vel::Time::DeltaTime() * 90.0f; }
};

class Ticker : public vel::Component {
  VEL_COMPONENT(Ticker)
 public:
  int ticks = 0;
  vel::Routine Tick() {
    for (;;) {
      ++ticks;
      co_await vel::Wait(0.2f);
    }
  }
  void onStart() override { StartRoutine(Tick()); }
};

void BM_Frame1000Components500Routines(benchmark::State& state) {
  vel::Engine engine({}, nullptr, nullptr);
  for (int i = 0; i < 500; ++i) {
    vel::Node* n = vel::Node::Create("N" + std::to_string(i));
    n->AddComponent<Spinner>();
    n->AddComponent<Ticker>();
  }
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(20'000);
  state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
}
BENCHMARK(BM_Frame1000Components500Routines)->Unit(benchmark::kMicrosecond);

void BM_PrefSetSqlite(benchmark::State& state) {
  auto dir =
      std::filesystem::temp_directory_path() / ("velunara-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  {
    vel::SqlitePrefStore store((dir / "prefs.db").string());
    int i = 0;
    for (auto _ : state) store.SetInt("ALL_GAME_DATA_COUNTER", ++i);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefSetSqlite)->Unit(benchmark::kMicrosecond);

// The slowest of 20,000 sets made without a pause: a checkpoint (a few flushes of the disk) or a
// start of the journal over (one) would show here as milliseconds; the store leaves both to the
// pauses between sets, so the slowest stays at the cost of a plain write.
void BM_PrefSetSqliteWorstOf20000(benchmark::State& state) {
  auto dir =
      std::filesystem::temp_directory_path() / ("velunara-bench-w-" + std::to_string(getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::vector<double> us;
    us.reserve(20000);
    {
      vel::SqlitePrefStore store((dir / "prefs.db").string());
      state.ResumeTiming();
      for (int i = 0; i < 20000; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        store.SetString("ALL_GAME_DATA", std::string(600, static_cast<char>('a' + i % 26)));
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
      }
      state.PauseTiming();
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefSetSqliteWorstOf20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
