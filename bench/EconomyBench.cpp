// An hour of play of the main scene in the headless runner: the production tick, the upgrade
// list's redraws and an upgrade click every second (on the first planet not yet complete, with
// the x1 panel), from a fresh install. Reports the wall time and the frames simulated per
// second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputCommands.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/MainGameController.h"
#include "game/economy/ShopListView.h"
#include "platform/log.h"

namespace {

constexpr int kSeconds = 3600;
constexpr const char* kList = "Canvas/BottomContainer/ShopListView";

// The first planet that is not complete (the one a player would keep upgrading).
int NextTarget(vel::GameDataManager& m) {
  const std::vector<vel::PlanetData>& list = *m.CurrentPlanetList();
  for (const vel::PlanetData& p : list)
    if (!p.isMaxGrade) return p.index;
  return static_cast<int>(list.size()) - 1;
}

void BM_MyGameHourUpgradeEverySecond(benchmark::State& state) {
  long long frames = 0, upgrades = 0, planets = 0;
  double wall = 0;
  for (auto _ : state) {
    vel::LogCapture quiet;
    vel::Engine engine({}, nullptr, std::make_unique<vel::HeadlessDevice>(nullptr));
    vel::HeadlessRunner runner(engine);
    vel::AddInputCommands(runner, engine);
    auto start = std::chrono::steady_clock::now();
    runner.Execute("load MyGame");
    vel::Node* container = vel::SceneManager::Find("MainContainer");
    auto& manager = *container->GetComponent<vel::GameDataManager>();
    container->GetComponent<vel::MainGameController>()->SetPanelAddNum(1);
    auto& list = *vel::SceneManager::Find(kList)->GetComponent<vel::ShopListView>();
    long long startFrame = engine.GetClock().frameCount;
    for (int s = 0; s < kSeconds; ++s) {
      runner.Execute("advance 1");
      int target = NextTarget(manager);
      list.scrollRect->ScrollToRow(target);
      int before = manager.GetGradeAtIndex(target);
      // The first click on another planet's row turns the camera there; the next one upgrades.
      std::string row = std::string("click ") + kList + "/Content/Row" + std::to_string(target);
      if (list.selectedIndex != target) runner.Execute(row);
      runner.Execute(row);
      if (manager.GetGradeAtIndex(target) != before) ++upgrades;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += engine.GetClock().frameCount - startFrame;
    planets = static_cast<long long>(manager.CurrentPlanetList()->size());
  }
  state.counters["sim_frames_per_s"] = static_cast<double>(frames) / wall;
  state.counters["wall_s_per_hour"] = wall / static_cast<double>(state.iterations());
  state.counters["upgrades"] = static_cast<double>(upgrades) / state.iterations();
  state.counters["planets"] = static_cast<double>(planets);
}
BENCHMARK(BM_MyGameHourUpgradeEverySecond)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
