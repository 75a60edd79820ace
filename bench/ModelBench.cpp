// Costs of the layered body models:
//   - one frame in which 100 pieces start their 0.6 s fly-in (an x100 upgrade), logic only;
//   - instantiating the largest shattered model (881 pieces) from its loaded template;
//   - generating every model of the five galaxies (306), and painting their shell textures;
//   - the real galaxy-1 main scene rendered at 540x960 with all nine bodies mid-way through a
//     layer (the shattered model of the current layer over the whole model of the one below,
//     the UI drawn).
//
//   velunara_bench --benchmark_filter=Model
#include <benchmark/benchmark.h>

#include <string>

#include "GalaxyOneScene.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "game/economy/MainGameController.h"
#include "game/models/BodyKeys.h"
#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "game/models/ModelFactory.h"
#include "game/models/ModelGenerator.h"
#include "game/models/ModelPath.h"
#include "game/models/NormalPlanet.h"
#include "game/progress/GameData.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

using namespace vel;
using bench::LoadGalaxyOne;
using bench::MidLayer;

NormalPlanet& Mercury() {
  auto* roster = SceneManager::Find("MainContainer")->GetComponent<MainGameController>();
  return *dynamic_cast<NormalPlanet*>(roster->ModelAt(1));
}

void BM_ModelFlyInOneHundredPieces(benchmark::State& state) {
  LogCapture quiet;
  Engine engine({}, nullptr, std::make_unique<FixedDevice>());
  // Mercury at the start of its second layer (881 pieces).
  LoadGalaxyOne(engine, [](int i) { return i == 1 ? 10 + 766 + 1 : 1; });
  NormalPlanet& m = Mercury();
  for (auto _ : state) {
    m.AddPieces(100, false);
    engine.Frame(20'000);  // the frame that starts the tweens
    state.PauseTiming();
    engine.Advance(0.7);  // they land; then the same 100 pieces go back for the next round
    m.grade -= 100;
    m.curPieceCount -= 100;
    for (int i = m.curPieceCount; i < m.curPieceCount + 100; ++i)
      m.planetSeperate->Child(i)->SetActive(false);
    state.ResumeTiming();
  }
  state.counters["pieces"] = 100;
}
BENCHMARK(BM_ModelFlyInOneHundredPieces)->Unit(benchmark::kMicrosecond);

void BM_ModelInstantiateLargest(benchmark::State& state) {
  LogCapture quiet;
  Engine engine({}, nullptr, std::make_unique<FixedDevice>());
  auto tpl = Resources::LoadTemplate("Prefabs/Planets_1/Seperate/Mercury_Layer2_shatter");
  Node* body = Node::Create("Body");
  for (auto _ : state) {
    Node* made = tpl->Instantiate(body);
    state.PauseTiming();
    Destroy(made);
    engine.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["pieces"] = tpl->Root().ChildCount();
}
BENCHMARK(BM_ModelInstantiateLargest)->Unit(benchmark::kMillisecond);

void BM_ModelGenerateAll(benchmark::State& state) {
  int models = 0;
  for (auto _ : state) {
    models = 0;
    for (int g = 1; g <= 5; ++g)
      for (int slot = 0; slot < BodyKeys::Count(g); ++slot) {
        auto table = GameData::GetPlanetPiecesIn(g, slot);
        for (int layer = 1; layer < static_cast<int>(table.size()); ++layer)
          for (int part = 0; part < ModelPath::PartsOf(g, slot); ++part)
            for (bool shattered : {true, false}) {
              ModelPath p{g, slot, part, layer, shattered};
              benchmark::DoNotOptimize(ModelFactory::Build(p));
              ++models;
            }
      }
  }
  state.counters["models"] = models;
}
BENCHMARK(BM_ModelGenerateAll)->Unit(benchmark::kMillisecond);

void BM_ModelPaintAllShellTextures(benchmark::State& state) {
  int textures = 0;
  for (auto _ : state) {
    textures = 0;
    for (int g = 1; g <= 5; ++g)
      for (int slot = 0; slot < BodyKeys::Count(g); ++slot) {
        auto table = GameData::GetPlanetPiecesIn(g, slot);
        for (int layer = 1; layer < static_cast<int>(table.size()); ++layer)
          for (int part = 0; part < ModelPath::PartsOf(g, slot); ++part) {
            benchmark::DoNotOptimize(BodyPainter::ShellTexture(BodyLook::For(g, slot, part), layer,
                                                               ModelGenerator::kTextureWidth,
                                                               ModelGenerator::kTextureHeight));
            ++textures;
          }
      }
  }
  state.counters["textures"] = textures;
}
BENCHMARK(BM_ModelPaintAllShellTextures)->Unit(benchmark::kMillisecond);

void BM_ModelMainSceneNineBodiesMidLayer(benchmark::State& state) {
  LogCapture quiet;
  const int w = 540, h = 960;
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  Engine engine({}, nullptr, std::move(device));
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine.AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  LoadGalaxyOne(engine, MidLayer);
  engine.Advance(3.0);                                          // the opening camera flight lands
  for (int i = 0; i < 3; ++i) renderer.Render(w, h, 0, error);  // glyphs, textures, uploads
  renderer.Finish();
  for (auto _ : state) {
    engine.Frame(20'000);
    renderer.Render(w, h, 0, error);
    renderer.Finish();
  }
  const RenderStats& s = renderer.GetRenderer().Stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["points"] = s.points;
  state.counters["triangles"] = s.triangles;
  state.SetLabel(OffscreenContext::RendererName());
}
BENCHMARK(BM_ModelMainSceneNineBodiesMidLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
