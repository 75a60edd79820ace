// Costs of the layered body models:
//   - one frame in which 100 pieces start their 0.6 s fly-in (an x100 upgrade), logic only;
//   - instantiating the largest shattered model (881 pieces) from its loaded template;
//   - generating every model of the five galaxies (306), and painting their shell textures;
//   - the real galaxy-1 main scene rendered at 540x960 with all nine bodies mid-way through a
//     layer (the shattered model of the current layer over the whole model of the one below,
//     the UI drawn), and the same with ten taps a second on the play area.
//
//   velunara_bench --benchmark_filter='Model|MainSceneWithTaps'
//   velunara_bench --benchmark_filter=MainScenePasses     (each pass's share of a frame)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "FrameCounters.h"
#include "GalaxyOneScene.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/render/gl/UiRenderer.h"
#include "game/economy/MainGameController.h"
#include "game/models/BodyKeys.h"
#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "game/models/ModelFactory.h"
#include "game/models/ModelGenerator.h"
#include "game/models/ModelPath.h"
#include "game/models/NormalPlanet.h"
#include "game/offers/BoostAdsView.h"
#include "game/progress/GameData.h"
#include "game/shop/ShopCanvasController.h"
#include "game/wheels/WheelNormalView.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace {

using namespace vel;
using bench::LoadGalaxyOne;
using bench::MidLayer;
using bench::OpenMainScene;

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

double ProcessCpuMillis() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Frames of the real galaxy-1 main scene at w x h with all nine bodies mid-layer and the HUD,
// with `tapsPerSecond` taps on the play area through the game's own input path (pop, floating
// amount, pay), and optionally a pop-up open over it (`popup`: a view path; the lucky wheel is
// kept spinning). Frames step 20 ms of game time and the renderer is given the same clock, so
// twinkles and shimmer move as they do in play. With VELUNARA_BENCH_PNG set, the last frame of
// the warm-up (the same picture on every run) is written there.
void MainSceneFrames(benchmark::State& state, int tapsPerSecond, int w = 540, int h = 960,
                     const char* popup = nullptr, bool passes = false) {
  LogCapture quiet;
  Random::InitState(7);  // the taps' pops and the sparks land alike on every run
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  Engine engine({}, nullptr, std::move(device));
  OffscreenRenderer renderer;
  std::string error;
  if (!OpenMainScene(engine, renderer, MidLayer, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  WheelNormalView* wheel = nullptr;
  if (popup) {
    Node* view = Resources::InstantiateView(popup, SceneManager::Find("Canvas"));
    if (!view) {
      state.SkipWithError((std::string("the pop-up did not open: ") + popup).c_str());
      return;
    }
    wheel = view->GetComponent<WheelNormalView>();
  }
  InputSystem& input = InputSystem::Of(engine);
  // Taps over the play area between the side buttons, above the upgrade list (placed for
  // 540x960 and scaled to the screen).
  const Vector2 spots[] = {{270, 560}, {200, 640}, {340, 600}, {240, 700}, {310, 520}};
  const float k = static_cast<float>(w) / 540.0f;
  const int framesPerTap = tapsPerSecond > 0 ? 50 / tapsPerSecond : 0;
  long frame = 0;
  int taps = 0, spins = 0;
  auto step = [&] {
    if (framesPerTap > 0 && frame % framesPerTap == 0) {
      input.PushPress(0, spots[taps++ % 5] * k);
      input.PushRelease(0);  // applied the next frame
    }
    if (wheel && !wheel->prizeItems.empty() && !wheel->spin.startLottery)
      wheel->spin.Start(spins++ % static_cast<int>(wheel->prizeItems.size()),
                        static_cast<int>(wheel->prizeItems.size()));
    ++frame;
    engine.Frame(20'000);
    renderer.Render(w, h, static_cast<float>(frame) * 0.02f, error);
    renderer.Finish();  // count the drawing, not only its queueing
  };
  for (int i = 0; i < 100; ++i) step();  // glyphs, textures, uploads; the tap pools fill
  if (const char* png = std::getenv("VELUNARA_BENCH_PNG"); png && !renderer.SavePng(png, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int tapsBefore = taps;
  PassTimer& timer = renderer.GetRenderer().Passes();
  timer.Enable(passes, passes);
  const SkyCache& sky = renderer.GetRenderer().Scene().SkyPicture();
  const int skyRedraws = sky.Redraws(), skyCopies = sky.Copies();
  // With VELUNARA_BENCH_UI_TIMES set, the UI's parts are timed apart (the GPU is waited for
  // around each, so the frame itself is a little slower).
  UiRenderer& ui = renderer.GetRenderer().Ui();
  const bool timed = std::getenv("VELUNARA_BENCH_UI_TIMES") != nullptr;
  ui.SetTimed(timed);
  double drawMs = 0, compositeMs = 0, redrawn = 0, composited = 0;
  double cpuBefore = ProcessCpuMillis();
  for (auto _ : state) {
    step();
    drawMs += ui.LastCosts().drawMs;
    compositeMs += ui.LastCosts().compositeMs;
    redrawn += static_cast<double>(ui.RedrawnPixels());
    composited += static_cast<double>(ui.CompositePixels());
  }
  // The time of all the process's threads (the rasterizer's too): steadier than wall time on a
  // shared machine, and what the frame costs in the cores it is given.
  state.counters["cpuMsPerFrame"] =
      (ProcessCpuMillis() - cpuBefore) / static_cast<double>(std::max<long>(state.iterations(), 1));
  bench::ReportFrames(state, renderer);
  state.counters["taps"] = taps - tapsBefore;
  const double frames = static_cast<double>(std::max<long>(state.iterations(), 1));
  if (passes) {
    bench::ReportPasses(state, timer, w * h);
    state.counters["skyRedraws"] = (sky.Redraws() - skyRedraws) / frames;
    state.counters["skyCopies"] = (sky.Copies() - skyCopies) / frames;
  }
  timer.Enable(false);
  // Megapixels a frame: widgets drawn again, layer laid over the scene.
  state.counters["uiRedrawMpx"] = redrawn / frames / 1e6;
  state.counters["uiCompositeMpx"] = composited / frames / 1e6;
  if (timed) {
    state.counters["uiDrawMs"] = drawMs / frames;
    state.counters["uiCompositeMs"] = compositeMs / frames;
  }
}

void BM_ModelMainSceneNineBodiesMidLayer(benchmark::State& state) { MainSceneFrames(state, 0); }
BENCHMARK(BM_ModelMainSceneNineBodiesMidLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with ten taps a second, each a pop, sparks and a floating amount, at the phone's
// two sizes.
void BM_MainSceneWithTaps(benchmark::State& state) {
  MainSceneFrames(state, 10, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_MainSceneWithTaps)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The same with each pass of the frame timed apart: the driver finishes after every pass, so the
// total is above the frame's own time; per pass, the wall and CPU milliseconds of a frame and the
// pixels it wrote as a multiple of the screen.
void BM_MainScenePasses(benchmark::State& state) {
  MainSceneFrames(state, 10, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  nullptr, true);
}
BENCHMARK(BM_MainScenePasses)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The same at 1080x1920 with a pop-up open over it: the lucky wheel spinning, the offer, the
// diamond shop.
void BM_MainSceneWithPopup(benchmark::State& state, const char* view) {
  MainSceneFrames(state, 10, 1080, 1920, view);
}
BENCHMARK_CAPTURE(BM_MainSceneWithPopup, LuckyWheel, WheelNormalView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_MainSceneWithPopup, Offer, BoostAdsView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_MainSceneWithPopup, Shop, ShopCanvasController::kPath)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
