// The cost of the text size on a label: laying a row's name out at its own size (what every
// label pays), at 150 % where it fits, and fitted back into a box too small for 150 % (the
// largest size that fits is searched), as the renderer does when a label's text changes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"

namespace {

struct FitBench {
  FitBench() {
    std::string error;
    fonts.Load(vel::Engine::DefaultAssetsDir(), "English", error);
    box.width = 460;
    box.height = 60;
    box.wrap = false;
    box.alignment = vel::Text::Alignment::MiddleLeft;
  }
  vel::FontLibrary fonts;
  vel::TextLayout::Box box;
  std::vector<vel::TextRun> runs{{"Mercury", vel::Color::White(), true, {}}};
};

// 0: the own size (40 px, fits); 1: 150 % in a box with room; 2: 150 % fitted into 460x60.
void BM_TextFit(benchmark::State& state) {
  FitBench b;
  vel::TextLayout layout(b.fonts);
  vel::TextLayoutResult out;
  vel::TextLayout::Box box = b.box;
  if (state.range(0) == 1) box.height = 100;
  float wanted = state.range(0) == 0 ? 40 : 60;
  float used = 0;
  for (auto _ : state) {
    used = layout.LayoutToFit(b.runs, wanted, 24, box, out);
    benchmark::DoNotOptimize(out.glyphs.data());
  }
  state.counters["px"] = used;
}
BENCHMARK(BM_TextFit)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
