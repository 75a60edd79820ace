// What a drawing benchmark reports beside its time: the last frame's renderer counters, labelled
// with the renderer that drew them, and frames per second where it is timed in real time.
#pragma once

#include <benchmark/benchmark.h>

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

}  // namespace vel::bench
