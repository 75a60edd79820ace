// Engine core costs: one frame with 1,000 components and 500 live routines, and one preference
// set on the SQLite store.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
// pauses between sets, so the slowest stays at the cost of a plain write. On a shared machine
// the scheduler may also hand the core to another process for a few milliseconds mid-set, so
// the sets during which the thread was preempted are counted apart (`max_unpreempted_us` is the
// slowest of the others, `preempted_over_1ms` how many preempted sets took longer than 1 ms).
void BM_PrefSetSqliteWorstOf20000(benchmark::State& state) {
  auto dir =
      std::filesystem::temp_directory_path() / ("velunara-bench-w-" + std::to_string(getpid()));
  auto preemptions = [] {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::vector<double> us, unpreempted;
    us.reserve(20000);
    unpreempted.reserve(20000);
    int preemptedOver1ms = 0;
    {
      vel::SqlitePrefStore store((dir / "prefs.db").string());
      std::string value(600, ' ');
      state.ResumeTiming();
      for (int i = 0; i < 20000; ++i) {
        std::fill(value.begin(), value.end(), static_cast<char>('a' + i % 26));
        long before = preemptions();
        auto t0 = std::chrono::steady_clock::now();
        store.SetString("ALL_GAME_DATA", value);
        double took =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        us.push_back(took);
        if (preemptions() == before)
          unpreempted.push_back(took);
        else if (took > 1000)
          ++preemptedOver1ms;
      }
      state.PauseTiming();
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["max_unpreempted_us"] =
        unpreempted.empty() ? 0 : *std::max_element(unpreempted.begin(), unpreempted.end());
    state.counters["preempted_over_1ms"] = preemptedOver1ms;
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefSetSqliteWorstOf20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
