// The main screen's work while a boost and an auto-tap run: one production tick's readouts (the
// wallet, production and experience bar), four automatic taps a second and the countdowns, with
// no heap allocation on that path once warmed up (a text is laid out again only when it
// changes). A whole headless frame of the main scene with both buffs running is measured beside
// it for scale.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

using vel::bench::AllocationCounter;

struct BoostedScene {
  BoostedScene() : engine({}, nullptr, std::make_unique<vel::FixedDevice>()) {
    AllocationCounter::MarkMainThread();
    vel::MainCanvasController::SetAutoLeftTime(1000000);
    vel::MainCanvasController::SetBoostLeftTime(1000000);
    engine.Scenes().LoadSceneNow("MyGame");
    engine.RunFrames(300);  // six seconds: every readout has been written a few times
    screen = vel::SceneManager::Find("Canvas")->GetComponent<vel::MainCanvasController>();
    manager = vel::SceneManager::Find("MainContainer")->GetComponent<vel::GameDataManager>();
  }
  vel::LogCapture quiet;
  vel::Engine engine;
  vel::MainCanvasController* screen = nullptr;
  vel::GameDataManager* manager = nullptr;
};

void Report(benchmark::State& state, long allocations, const char* what, bool mustBeZero) {
  state.counters[what] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (mustBeZero && allocations != 0) state.SkipWithError("the main screen's update allocated");
}

// One production tick as the main screen sees it, plus the four taps of a second of auto-tap.
void BM_HudProductionTickWithAutoTap(benchmark::State& state) {
  BoostedScene scene;
  int wallet = 1000;
  float fill = 0;
  AllocationCounter::Start();
  for (auto _ : state) {
    wallet += 1237;
    fill = fill >= 1 ? 0 : fill + 0.01f;
    scene.screen->ChangeAtomText(wallet);
    scene.screen->ChangeProductSpeedText(wallet / 7);
    scene.screen->SetLevelProgress(fill);
    for (int i = 0; i < 4; ++i) scene.screen->ClickTouchMoney(false);
  }
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), "allocations_per_tick", true);
}
BENCHMARK(BM_HudProductionTickWithAutoTap)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the main scene (every component, routine and tween) with the boost
// countdown and the auto-tap running.
void BM_MainSceneFrameWithBoostAndAutoTap(benchmark::State& state) {
  BoostedScene scene;
  AllocationCounter::Start();
  for (auto _ : state) scene.engine.RunFrames(1);
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), "allocations_per_frame", false);
  if (scene.manager->moneyBonusMulti < 3.0f) state.SkipWithError("the boost was not running");
}
BENCHMARK(BM_MainSceneFrameWithBoostAndAutoTap)->Unit(benchmark::kMicrosecond);

}  // namespace
