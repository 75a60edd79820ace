// The first minutes on the machine's OpenGL (Mesa's llvmpipe without a GPU) at 540x960: a frame
// of the galaxy map (6,000 stars, the list, the top bar), of the map's flight through the warp,
// and of the big bang (the dust cloud, its 7,500-asteroid belt, the counter); and the first
// frame of the map after the splash (scene load, first frame, first drawing).
//
//   LP_NUM_THREADS=2 taskset -c 0,1 velunara_bench --benchmark_filter=Intro
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "FrameCounters.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "game/galaxy/GalaxySystemControl.h"
#include "game/progress/Constants.h"
#include "platform/device.h"
#include "platform/render.h"

namespace {

using namespace vel;

constexpr int kW = 540, kH = 960;

std::unique_ptr<Engine> MakeEngine() {
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
  return std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(device));
}

// Runs frames of `scene` after `warmSeconds` (and `prepare`), drawing each one.
template <class Prepare>
void SceneFrames(benchmark::State& state, const char* scene, double warmSeconds, Prepare prepare) {
  auto engine = MakeEngine();
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine->AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine->Scenes().LoadSceneNow(scene);
  engine->Advance(warmSeconds);
  prepare(*engine);
  for (int i = 0; i < 3; ++i) renderer.Render(kW, kH, 0, error);
  renderer.Finish();
  for (auto _ : state) {
    engine->Frame(20'000);
    renderer.Render(kW, kH, 0, error);
    renderer.Finish();
  }
  bench::ReportFrames(state, renderer);
}

void BM_IntroGalaxyMapFrame(benchmark::State& state) {
  SceneFrames(state, "MyGalaxy", 3.0, [](Engine&) {});
}
BENCHMARK(BM_IntroGalaxyMapFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_IntroGalaxyFlightFrame(benchmark::State& state) {
  // The flight's heaviest stretch: the warp's stars at full rate with the tunnel, 1.5 s in.
  SceneFrames(state, "MyGalaxy", 3.0, [](Engine& e) {
    Constants::NoFirstPlay();
    SceneManager::Find("MainContainer")
        ->GetComponent<GalaxySystemControl>()
        ->LoadScene("MyGame", 1);
    e.Advance(1.5);
  });
}
BENCHMARK(BM_IntroGalaxyFlightFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_IntroBigBangFrame(benchmark::State& state) {
  // Counting has begun; the cloud and its belt are near their largest.
  SceneFrames(state, "MyLoading", 8.0, [](Engine&) {});
}
BENCHMARK(BM_IntroBigBangFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_IntroMapFirstFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine->AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    engine->Scenes().LoadSceneNow("Logo");
    engine->RunFrames(2);
    state.ResumeTiming();
    engine->Scenes().LoadSceneNow("MyGalaxy");
    engine->Frame(20'000);
    renderer.Render(kW, kH, 0, error);
    renderer.Finish();
  }
}
BENCHMARK(BM_IntroMapFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
