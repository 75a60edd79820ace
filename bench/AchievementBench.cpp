// The achievement table's costs: a merge of a saved nine-body table with its definitions and
// the save that follows, and one finished layer's SetProgress, which touches no storage (the
// "writes" counter stays 0 over the whole run).
//
//   velunara_bench --benchmark_filter=Achievement
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementDefinitions.h"
#include "platform/prefs.h"

namespace {

using namespace vel;

void BM_AchievementMergeAndSave(benchmark::State& state) {
  Engine engine({}, nullptr, nullptr);
  AchievementData& data = AchievementData::GetInstance();
  data.InitData(0);
  for (auto& [key, a] : data.allAchDic) a.progressNumber = 1;
  Prefs().SetString("GALAXY1", AchievementData::ToText(data.allAchDic));
  for (auto _ : state) data.InitData(0);  // parse, merge with the definitions, save
  state.counters["bodies"] = static_cast<double>(data.allAchDic.size());
}
BENCHMARK(BM_AchievementMergeAndSave)->Unit(benchmark::kMicrosecond);

void BM_AchievementSetProgress(benchmark::State& state) {
  Engine engine({}, nullptr, nullptr);
  AchievementData& data = AchievementData::GetInstance();
  data.InitData(0);
  data.SaveAchData(0);
  const std::string before = Prefs().GetString("GALAXY1");
  for (auto _ : state) benchmark::DoNotOptimize(data.SetProgress("Jupiter", 1));
  state.counters["writes"] = Prefs().GetString("GALAXY1") == before ? 0 : 1;
}
BENCHMARK(BM_AchievementSetProgress)->Unit(benchmark::kNanosecond);

}  // namespace
