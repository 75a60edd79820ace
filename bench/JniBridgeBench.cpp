// The Android bridge on a real JVM (the Java stand-ins of the bridge tests): 100,000 ad events
// fired from 8 Java threads reach the main thread once each and in each thread's order in the
// next dispatcher frame; what one bridge call costs; and how long the JVM harness takes to start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/jni/JvmHarness.h"
#include "game/services/InterstitialAd.h"
#include "game/services/Loom.h"

namespace {

using vel::test::JvmHarness;

struct JvmGame {
  JvmHarness* harness = JvmHarness::Get();
  vel::Engine engine{vel::Engine::Options{}, nullptr, nullptr};
  JvmGame() {
    if (!harness) return;
    vel::Services::Provide<vel::AndroidBridge>(harness->Bridge());
    vel::Loom::Initialize();
    engine.RunFrames(1);
  }
};

void BM_JvmEventsFromEightJavaThreads(benchmark::State& state) {
  constexpr int kThreads = 8, kEach = 12'500;
  JvmGame game;
  if (!game.harness) return state.SkipWithError("the JVM did not start");
  vel::jni::JniAndroidBridge& java = game.harness->Bridge();
  vel::InterstitialAd ad(31);
  std::vector<int> next(kThreads, 0);
  long delivered = 0;
  bool ordered = true;
  ad.InterstitialAdShowError = [&](int code) {
    int t = code / 1'000'000, i = code % 1'000'000;
    ordered = ordered && next[t] == i;
    next[t] = i + 1;
    ++delivered;
  };
  java.WaitForUiThread();
  for (auto _ : state) {
    std::fill(next.begin(), next.end(), 0);
    delivered = 0;
    java.CallStatic("org.velunara.standin.Recorder", "fireFromThreads",
                    {std::string("Interstitial#31"), std::string("onShowFail"), kThreads, kEach});
    game.engine.RunFrames(1);
  }
  if (delivered != kThreads * kEach || !ordered)
    state.SkipWithError("an event was lost, repeated or out of its thread's order");
  // Events a second of wall time, firing and delivery together.
  state.SetItemsProcessed(state.iterations() * kThreads * kEach);
}
BENCHMARK(BM_JvmEventsFromEightJavaThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// A static call with an int argument and result, through the class and method caches.
void BM_JvmOneBridgeCall(benchmark::State& state) {
  JvmGame game;
  if (!game.harness) return state.SkipWithError("the JVM did not start");
  vel::jni::JniAndroidBridge& java = game.harness->Bridge();
  int sum = 0;
  for (auto _ : state)
    sum += vel::JavaAs<int>(java.CallStatic("org.velunara.standin.Recorder", "echo", {1}));
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_JvmOneBridgeCall)->Unit(benchmark::kMicrosecond);

// The JVM with the jars' class loader, a host activity and the bridge: started once per process,
// so this reports the first start (the harness measured it) in milliseconds.
void BM_JvmHarnessStart(benchmark::State& state) {
  JvmHarness* harness = JvmHarness::Get();
  if (!harness) return state.SkipWithError("the JVM did not start");
  for (auto _ : state) benchmark::DoNotOptimize(harness);
  state.counters["start_ms"] = harness->startMillis;
  state.counters["vm_ms"] = harness->vmMillis;
}
BENCHMARK(BM_JvmHarnessStart)->Iterations(1);

}  // namespace
