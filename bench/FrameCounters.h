// What a drawing benchmark reports beside its time: the last frame's renderer counters, labelled
// with the renderer that drew them, frames per second where it is timed in real time, and each
// pass's cost where the passes are timed.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenRenderer.h"

namespace vel::bench {

// The last frame's renderer counters and the renderer's name.
inline void ReportCounters(benchmark::State& state, OffscreenRenderer& renderer) {
  const RenderStats& s = renderer.GetRenderer().Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["points"] = s.points;
  state.counters["particles"] = s.particles;
  state.counters["triangles"] = s.triangles;
  state.counters["uiQuads"] = s.uiQuads;
  state.SetLabel(OffscreenContext::RendererName());
}

// The counters and frames per second, for a benchmark timed in real time (one frame an iteration).
inline void ReportFrames(benchmark::State& state, OffscreenRenderer& renderer) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ReportCounters(state, renderer);
}

// Per frame and pass: wall and CPU milliseconds ("skyMs", "skyCpu") and the pixels written as a
// multiple of the `screenPixels` ("skyPx"); passes that cost nothing are left out.
inline void ReportPasses(benchmark::State& state, const PassTimer& timer, int screenPixels) {
  double frames = static_cast<double>(std::max(timer.Frames(), 1L));
  for (int i = 0; i < PassTimer::kPasses; ++i) {
    auto p = static_cast<PassTimer::Pass>(i);
    const PassTimer::Cost& c = timer.Total(p);
    if (c.wallMillis / frames < 0.005 && c.pixels == 0) continue;
    std::string name = PassTimer::Name(p);
    state.counters[name + "Ms"] = c.wallMillis / frames;
    state.counters[name + "Cpu"] = c.cpuMillis / frames;
    state.counters[name + "Px"] = c.pixels / frames / screenPixels;
  }
}

}  // namespace vel::bench
