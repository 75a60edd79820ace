// The renderer against its anchor: a bare instanced-draw program (`InstancedAnchor`) drawing the
// reference scene's pieces in the same layout, and the game's frame of that scene, measured side by
// side in one run, a few frames of each in turn, so a shared machine's load falls on both alike.
// The figure to watch is `ratio`: the scene's frame rate as a share of the anchor's.
// BM_AnchorRatio draws the whole frame (sky, glow, fire, pieces, UI panel); BM_AnchorPiecesRatio
// only the pieces, its camera clearing to the anchor's colour, so it measures the engine's own
// drawing of the pieces.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 velunara_bench --benchmark_filter='BM_Anchor'
//
// "points:0" draws every piece of the scene as its mesh, as the anchor does; "points:1" lets the
// renderer draw pieces of a few pixels as points (its default). With VELUNARA_ANCHOR_PNG=PREFIX
// set, BM_AnchorRatio writes its last frames as PREFIX-anchor.png and PREFIX-scene.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameCounters.h"
#include "InstancedAnchor.h"
#include "ReferenceScene.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/device.h"

namespace {

using namespace vel;
using AnchorClock = std::chrono::steady_clock;

const Color kAnchorStone{0.75f, 0.7f, 0.65f, 1};

double AnchorMs(AnchorClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double AnchorMedian(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double AnchorMean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

std::unique_ptr<Engine> ReferenceEngine(int w, int h, int pieces,
                                        bench::ReferenceParts parts = bench::ReferenceParts::Full) {
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  auto engine = std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(device));
  bench::BuildReferenceScene(pieces, parts);
  engine->RunFrames(2);
  return engine;
}

// The anchor alone: its frame rate at a size and piece count.
void BM_AnchorFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto engine = ReferenceEngine(w, h, static_cast<int>(state.range(2)));
  bench::ReferencePieces ref = bench::CollectReferencePieces();
  bench::InstancedAnchor anchor;
  std::string error;
  if (!anchor.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i)
    anchor.Frame(w, h, ref.models, ref.viewProj, ref.cameraPos, ref.lightPos, kAnchorStone, error);
  for (auto _ : state)
    if (!anchor.Frame(w, h, ref.models, ref.viewProj, ref.cameraPos, ref.lightPos, kAnchorStone,
                      error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["instances"] = static_cast<double>(ref.models.size());
}
BENCHMARK(BM_AnchorFrame)
    ->ArgNames({"w", "h", "pieces"})
    ->Args({540, 960, 2000})
    ->Args({1080, 1920, 2000})
    ->Args({540, 960, 20000})
    ->Args({1080, 1920, 20000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A frame of the reference scene (`parts` of it) and the anchor's, in turn.
// Reports each one's fps (from its mean frame), `ratio` (scene fps / anchor fps) and
// `ratioMedian` (the same from the median frames, steadier when other work interrupts a few).
void AnchorRatio(benchmark::State& state, bench::ReferenceParts parts) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto engine = ReferenceEngine(w, h, static_cast<int>(state.range(2)), parts);
  bench::ReferencePieces ref = bench::CollectReferencePieces();
  OffscreenRenderer renderer;
  bench::InstancedAnchor anchor;
  std::string error;
  if (!renderer.Open(engine->AssetsDir(), error) || !anchor.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (state.range(3) == 0) renderer.GetRenderer().Scene().SetPointRadius(0);
  auto sceneFrame = [&] {
    engine->Frame(20'000);
    renderer.Render(w, h, 0, error);
    renderer.Finish();
  };
  auto anchorFrame = [&] {
    anchor.Frame(w, h, ref.models, ref.viewProj, ref.cameraPos, ref.lightPos, kAnchorStone, error);
  };
  for (int i = 0; i < 3; ++i) {  // glyphs, uploads, first targets
    sceneFrame();
    anchorFrame();
  }
  std::vector<double> sceneMs, anchorMs;
  sceneMs.reserve(8192);
  anchorMs.reserve(8192);
  // Four frames of one, then four of the other, so switching contexts (which costs the first
  // frame after it a little) touches a quarter of the frames; the order turns every iteration.
  constexpr int kRun = 4;
  bool sceneFirst = true;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      bool scene = (k == 0) == sceneFirst;
      for (int f = 0; f < kRun; ++f) {
        auto t0 = AnchorClock::now();
        if (scene)
          sceneFrame();
        else
          anchorFrame();
        (scene ? sceneMs : anchorMs).push_back(AnchorMs(AnchorClock::now() - t0));
      }
    }
    sceneFirst = !sceneFirst;
  }
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The renderer reads back from the current context: one more frame of the scene makes it so.
  if (const char* png = std::getenv("VELUNARA_ANCHOR_PNG");
      png && !(sceneFrame(), renderer.SavePng(std::string(png) + "-scene.png", error) &&
                                 anchor.SavePng(std::string(png) + "-anchor.png", error))) {
    state.SkipWithError(error.c_str());
    return;
  }
  double sceneFps = 1000 / AnchorMean(sceneMs), anchorFps = 1000 / AnchorMean(anchorMs);
  state.counters["sceneFps"] = sceneFps;
  state.counters["anchorFps"] = anchorFps;
  state.counters["ratio"] = sceneFps / anchorFps;
  state.counters["ratioMedian"] = AnchorMedian(anchorMs) / AnchorMedian(sceneMs);
  bench::ReportCounters(state, renderer);
}

void AnchorRatioArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "pieces", "points"})
      ->Args({540, 960, 2000, 0})
      ->Args({1080, 1920, 2000, 0})
      ->Args({540, 960, 20000, 0})
      ->Args({1080, 1920, 20000, 0})
      ->Args({540, 960, 20000, 1})
      ->Args({1080, 1920, 20000, 1})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(3.0);
}

// The game's whole frame: sky, glow, fire, pieces and the UI panel.
void BM_AnchorRatio(benchmark::State& state) { AnchorRatio(state, bench::ReferenceParts::Full); }
BENCHMARK(BM_AnchorRatio)->Apply(AnchorRatioArgs);

// The same pieces in the same layout and nothing else, the camera clearing to the anchor's colour:
// the engine's own drawing of the pieces against the bare program's.
void BM_AnchorPiecesRatio(benchmark::State& state) {
  AnchorRatio(state, bench::ReferenceParts::PiecesOnly);
}
BENCHMARK(BM_AnchorPiecesRatio)->Apply(AnchorRatioArgs);

}  // namespace
