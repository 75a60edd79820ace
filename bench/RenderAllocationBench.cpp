// Heap allocations of the renderer's frame once warm: the real galaxy-1 main scene at 540x960
// with its nine bodies mid-layer, the HUD, and a tap on the play area every ten frames (its pop
// and floating amount on screen, the wallet's text changing). Counts what the scene, world-text
// and UI renderers allocate while they draw. A frame that draws something for the first time
// (a glyph at a new size, a new label, a picture's first upload) fills the renderer's caches and
// is counted apart; any allocation in any other frame fails the benchmark. The game's logic step
// is counted too and reported, not judged here.
//
//   velunara_bench --benchmark_filter=RenderAllocations
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "FrameCounters.h"
#include "GalaxyOneScene.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

using namespace vel;

constexpr int kScreenW = 540, kScreenH = 960;
constexpr int kTapEvery = 10;  // frames: about five pops alive at once

struct FrameAllocations {
  long logic = 0, drawing = 0;
  bool firstDraws = false;  // the drawing filled a cache
};

// One frame of play and its drawing; a press on the play area starts every tap period and its
// release follows on the next frame.
FrameAllocations PlayAndDraw(Engine& engine, OffscreenRenderer& renderer, int frame) {
  InputSystem& in = InputSystem::Of(engine);
  // Above the upgrade list, around the Sun (pixels, origin bottom-left).
  Vector2 at{170.0f + static_cast<float>((frame / kTapEvery) % 5) * 50.0f, 700.0f};
  if (frame % kTapEvery == 0) in.PushPress(0, at);
  if (frame % kTapEvery == 1) in.PushRelease(0);
  FrameAllocations n;
  bench::AllocationCounter::Start();
  engine.Frame(20'000);
  bench::AllocationCounter::Stop();
  n.logic = bench::AllocationCounter::Count();
  std::string error;
  std::int64_t before = renderer.GetRenderer().FirstDraws();
  bench::AllocationCounter::Start();
  renderer.Render(kScreenW, kScreenH, static_cast<float>(frame) * 0.02f, error);
  renderer.Finish();
  bench::AllocationCounter::Stop();
  n.drawing = bench::AllocationCounter::Count();
  n.firstDraws = renderer.GetRenderer().FirstDraws() != before;
  return n;
}

void BM_RenderAllocationsMainSceneWithTaps(benchmark::State& state) {
  LogCapture quiet;
  bench::AllocationCounter::MarkMainThread();
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(kScreenW), static_cast<float>(kScreenH)});
  Engine engine({}, nullptr, std::move(device));
  OffscreenRenderer renderer;
  std::string error;
  if (!bench::OpenMainScene(engine, renderer, bench::MidLayer, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Warm-up: shaders, the effect pools and every buffer at its frame's size.
  int frame = 0;
  for (; frame < 300; ++frame) PlayAndDraw(engine, renderer, frame);
  long steady = 0, worst = 0, logic = 0, firstDrawAllocations = 0;
  int frames = 0, firstDrawFrames = 0;
  for (auto _ : state) {
    FrameAllocations n = PlayAndDraw(engine, renderer, frame++);
    ++frames;
    logic += n.logic;
    if (n.firstDraws) {
      ++firstDrawFrames;
      firstDrawAllocations += n.drawing;
    } else {
      steady += n.drawing;
      worst = std::max(worst, n.drawing);
    }
  }
  bench::ReportCounters(state, renderer);
  state.counters["allocationsPerFrame"] = static_cast<double>(steady) / (frames - firstDrawFrames);
  state.counters["worstFrame"] = static_cast<double>(worst);
  state.counters["firstDrawFrames"] = firstDrawFrames;
  state.counters["firstDrawAllocations"] = static_cast<double>(firstDrawAllocations);
  state.counters["logicAllocationsPerFrame"] = static_cast<double>(logic) / frames;
  if (steady != 0)
    state.SkipWithError(("the renderer allocated " + std::to_string(steady) + " times in " +
                         std::to_string(frames - firstDrawFrames) +
                         " warm frames that drew nothing new")
                            .c_str());
}
BENCHMARK(BM_RenderAllocationsMainSceneWithTaps)->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace
