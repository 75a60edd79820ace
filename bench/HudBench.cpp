// The main screen while a boost and an auto-tap run. First its readouts for one second of play
// (five experience steps, the production payment and four automatic taps, each changing the
// wallet), with no heap allocation once warmed up: a text is laid out again only when it
// changes. Then whole headless frames of the main scene with both buffs running: the countdowns,
// four taps a second with their pops and pay, the production tick and every other component.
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

// One second of the main screen's readouts: five experience steps, one payment, four taps.
void BM_HudReadoutsPerSecondWithAutoTap(benchmark::State& state) {
  BoostedScene scene;
  int wallet = 1000;
  float fill = 0;
  AllocationCounter::Start();
  for (auto _ : state) {
    for (int step = 0; step < 5; ++step) {
      fill = fill >= 1 ? 0 : fill + 0.004f;
      scene.screen->SetLevelProgress(fill);
    }
    wallet += 1237;
    scene.screen->ChangeAtomText(wallet);
    scene.screen->ChangeProductSpeedText(wallet / 7);
    for (int tap = 0; tap < 4; ++tap) scene.screen->ChangeAtomText(wallet += 3);
  }
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), "allocations_per_second", true);
}
BENCHMARK(BM_HudReadoutsPerSecondWithAutoTap)->Unit(benchmark::kMicrosecond);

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
