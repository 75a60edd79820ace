// Renderer costs on the machine's OpenGL (Mesa's llvmpipe when there is no GPU): a whole frame
// (engine step, 3D scene, UI) of a system with 20,000 instanced planet pieces under a full UI
// panel, at phone sizes; the same frame with the scene drawn into a target of its own; and the
// time from launch to the first frame of the real binary.
//
//   velunara_bench --benchmark_filter=Render      (counters: fps, drawCalls, instances, ...)
//
// Pieces are 12-triangle blocks sharing one mesh and one lit material, laid on the shells of
// ten bodies, as the layered planet models place theirs. "points:0" draws every piece as its
// mesh; "points:1" lets the renderer draw pieces of a few pixels as points (its default).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCounters.h"
#include "ReferenceScene.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

using namespace vel;

void BM_RenderFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  Engine engine({}, nullptr, std::move(device));
  bench::BuildReferenceScene(static_cast<int>(state.range(2)));
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine.AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The fourth argument: 1 draws pieces of a few pixels as points (the default), 0 as meshes.
  if (state.range(3) == 0) renderer.GetRenderer().Scene().SetPointRadius(0);
  engine.RunFrames(2);
  for (int i = 0; i < 3; ++i) renderer.Render(w, h, 0, error);  // glyphs, uploads
  renderer.Finish();
  for (auto _ : state) {
    engine.Frame(20'000);
    renderer.Render(w, h, 0, error);
    renderer.Finish();  // count the drawing, not only its queueing
  }
  bench::ReportFrames(state, renderer);
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "pieces", "points"})
    ->Args({540, 960, 20000, 0})
    ->Args({1080, 1920, 20000, 0})
    ->Args({540, 960, 20000, 1})
    ->Args({1080, 1920, 20000, 1})
    ->Args({540, 960, 2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The way taken where a driver will not copy the window's depth into the glow target: the scene
// drawn into a target of ours and laid into the framebuffer in one full-screen pass, against the
// direct copy, on the reference scene (whose glows and corona go to the half-size target).
void BM_RenderSceneTarget(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  Engine engine({}, nullptr, std::move(device));
  bench::BuildReferenceScene(2000);
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine.AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SceneRenderer& scene = renderer.GetRenderer().Scene();
  scene.SetReducedGlows(true, 0.0f);
  if (state.range(2) == 1) scene.UseSceneTarget();
  engine.RunFrames(2);
  for (int i = 0; i < 3; ++i) renderer.Render(w, h, 0, error);
  renderer.Finish();
  for (auto _ : state) {
    engine.Frame(20'000);
    renderer.Render(w, h, 0, error);
    renderer.Finish();
  }
  state.counters["sceneTarget"] =
      scene.GlowDepthPath() == ReducedTarget::DepthPath::OwnScene ? 1.0 : 0.0;
  bench::ReportFrames(state, renderer);
}
BENCHMARK(BM_RenderSceneTarget)
    ->ArgNames({"w", "h", "own"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Launch to first frame of `velunara --offscreen --frames 1` (540x960) on the game's first scene,
// as the binary reports it ("first frame N ms after launch", the first frame's drawing finished).
void BM_RenderTimeToFirstFrame(benchmark::State& state) {
  // The game binary is built beside this one; VELUNARA_BINARY names another.
  const char* binary = std::getenv("VELUNARA_BINARY");
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string exe = binary ? binary : (self.parent_path() / "velunara").string();
  std::vector<double> launches;
  for (auto _ : state) {
    double reported = -1;
    std::string cmd = "'" + exe + "' --offscreen --frames 1 --size 540x960 --memory-prefs 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError(("cannot start " + exe + " (set VELUNARA_BINARY)").c_str());
      return;
    }
    char line[512];
    while (fgets(line, sizeof line, p))
      if (const char* at = std::strstr(line, "first frame ")) reported = std::atof(at + 12);
    pclose(p);
    if (reported < 0) {
      state.SkipWithError(("the binary reported no first frame: " + exe).c_str());
      return;
    }
    launches.push_back(reported);
  }
  // The median launch, and the slowest (a shared machine makes single launches noisy).
  std::sort(launches.begin(), launches.end());
  state.counters["firstFrameMs"] = launches[launches.size() / 2];
  state.counters["firstFrameMsMax"] = launches.back();
}
BENCHMARK(BM_RenderTimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
