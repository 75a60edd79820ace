// The first two seconds of a scene on the machine's OpenGL: every frame from the scene's load
// (each engine step, drawing and finish, at 60 steps a second) on a fresh engine and renderer
// that have drawn only the splash, so nothing painted or uploaded by an earlier run is reused.
// Reports the worst frame (which frame it was, and how much of it the engine step took without the
// drawing), the 99th percentile (nearest rank) and the median over all runs' frames. The load
// counts as a frame of its own (frame -1): the game loads a scene at the end of a frame, so the
// player sees the last picture before it held for as long as the load takes. Pictures still
// painted in the background stay out of a frame, as in the game's window.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 velunara_bench --benchmark_filter=BM_FirstSeconds
//
// The goal is no frame over 33 ms: a frame that long is a visible hitch while a scene opens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FrameCounters.h"
#include "GalaxyOneScene.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/device.h"

namespace {

using namespace vel;
using FirstClock = std::chrono::steady_clock;

double FirstMs(FirstClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The value at `share` of the sorted frames (nearest rank).
double NearestRank(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

enum class FirstScene { Main, GalaxyMap, BigBang };

void BM_FirstSeconds(benchmark::State& state) {
  auto scene = static_cast<FirstScene>(state.range(0));
  int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  constexpr int kFrames = 120;  // two seconds at 60 frames a second
  std::vector<double> frames, loads;
  frames.reserve(static_cast<size_t>(kFrames) * 8);
  std::string error;
  double worst = 0, worstLogic = 0;
  int worstFrame = -1;
  for (auto _ : state) {
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    Engine engine({}, nullptr, std::move(device));
    OffscreenRenderer renderer;
    if (!renderer.Open(engine.AssetsDir(), error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    renderer.SetLive(true);
    const char* name = "MyGame";
    if (scene == FirstScene::Main)
      bench::StoreGalaxyOne(bench::MidLayer);
    else
      name = scene == FirstScene::GalaxyMap ? "MyGalaxy" : "MyLoading";
    // The game's launch first: its splash warms the renderer (shaders, the glyph atlas) as a
    // player's session has, and only the scene's own first drawing is left to measure.
    engine.Scenes().LoadSceneNow("Logo");
    for (int i = 0; i < 3; ++i) {
      engine.Frame(16'667);
      renderer.Render(w, h, 0, error);
    }
    renderer.Finish();
    // The splash lasts over a second, in which the background maker has made its music; these
    // three frames did not wait for it, so it is waited for here, outside the measurement.
    ClipMaker::Shared().Drain();
    auto t0 = FirstClock::now();
    engine.Scenes().LoadSceneNow(name);
    loads.push_back(FirstMs(FirstClock::now() - t0));
    frames.push_back(loads.back());
    if (loads.back() > worst) {
      worst = loads.back();
      worstFrame = -1;
      worstLogic = loads.back();
    }
    for (int i = 0; i < kFrames; ++i) {
      auto f0 = FirstClock::now();
      engine.Frame(16'667);
      auto f1 = FirstClock::now();
      renderer.Render(w, h, 0, error);
      renderer.Finish();
      double ms = FirstMs(FirstClock::now() - f0);
      if (ms > worst) {
        worst = ms;
        worstFrame = i;
        worstLogic = FirstMs(f1 - f0);
      }
      frames.push_back(ms);
    }
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  std::sort(frames.begin(), frames.end());
  std::sort(loads.begin(), loads.end());
  state.counters["worstMs"] = frames.empty() ? 0 : frames.back();
  state.counters["p99Ms"] = NearestRank(frames, 0.99);
  state.counters["medianMs"] = NearestRank(frames, 0.5);
  state.counters["over33"] =
      static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 33.0));
  // Where the worst frame fell (-1: the load, 0: the first frame after it) and its engine step
  // without drawing.
  state.counters["worstAt"] = worstFrame;
  state.counters["worstLogicMs"] = worstLogic;
  state.counters["loadMs"] = NearestRank(loads, 0.5);
}
BENCHMARK(BM_FirstSeconds)
    ->ArgNames({"scene", "w", "h"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      // scene: 0 the main scene (nine bodies mid-layer), 1 the galaxy map, 2 the big bang.
      for (int scene = 0; scene < 3; ++scene) {
        b->Args({scene, 540, 960});
        b->Args({scene, 1080, 1920});
      }
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
