// The offer pop-ups and the meteor gifts in the main scene. Opening and closing each pop-up 100
// times (its start, the ready check, the panel's tween, closing and freeing) after a warm-up:
// the allocations of one round, and how much the heap in use grows per 100 rounds over the whole
// run, which a leak would make grow with every round. Then whole headless frames of the main scene
// with a meteor in flight.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "game/offers/AutoTapView.h"
#include "game/offers/BonusAdsView.h"
#include "game/offers/BoostAdsView.h"
#include "game/offers/GiftMeteorView.h"
#include "game/offers/HoleAdsView.h"
#include "game/offers/ShopSmallView.h"
#include "game/offers/ShowMeteorTimeScript.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

using vel::bench::AllocationCounter;

struct OffersMainScene {
  OffersMainScene() : engine({}, nullptr, std::make_unique<vel::FixedDevice>()) {
    AllocationCounter::MarkMainThread();
    engine.Scenes().LoadSceneNow("MyGame");
    engine.RunFrames(100);
    canvas = vel::SceneManager::Find("Canvas");
    if (vel::Node* check = vel::SceneManager::Find("Canvas/CheckInView")) vel::Destroy(check);
    engine.RunFrames(1);
  }
  // One round: the view opens, runs its start and a few frames, closes, and is freed.
  void Round(const std::string& path) {
    vel::Node* view = vel::Resources::InstantiateView(path, canvas);
    engine.RunFrames(3);
    if (view) vel::Destroy(view);
    engine.RunFrames(1);
    quiet.Clear();  // the ad facade's diagnostic lines are not kept
  }
  vel::LogCapture quiet;
  vel::Engine engine;
  vel::Node* canvas = nullptr;
};

long HeapInUse() { return static_cast<long>(mallinfo2().uordblks); }

void BM_OfferViewOpenClose100(benchmark::State& state, const char* path) {
  OffersMainScene scene;
  for (int i = 0; i < 20; ++i) scene.Round(path);  // caches of first use
  long allocations = 0;
  const long start = HeapInUse();
  for (auto _ : state) {
    AllocationCounter::Start();
    for (int i = 0; i < 100; ++i) scene.Round(path);
    AllocationCounter::Stop();
    allocations += AllocationCounter::Count();
  }
  const double rounds = static_cast<double>(state.iterations());
  // A list's storage doubling now and then is paid once; a leak grows with every round.
  const double growth = static_cast<double>(HeapInUse() - start) / rounds;
  state.counters["allocations_per_open_close"] = static_cast<double>(allocations) / (100 * rounds);
  state.counters["heap_growth_bytes_per_100"] = growth;
  // One view left behind per round grows the heap 1.5 to 2.3 MB per 100 rounds; the allocator's
  // own ups and downs stay within some 20 KB.
  if (growth > 256 * 1024) state.SkipWithError("the heap grows with every 100 rounds: a leak");
}
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, Boost, vel::BoostAdsView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, Bonus, vel::BonusAdsView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, AutoTap, vel::AutoTapView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, ShopSmall, vel::ShopSmallView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, Hole, vel::HoleAdsView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_OfferViewOpenClose100, GiftMeteor, vel::GiftMeteorView::kPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// A whole headless frame of the main scene with a meteor flying across it.
void BM_MainSceneFrameWithMeteorInFlight(benchmark::State& state) {
  OffersMainScene scene;
  auto* meteors = scene.canvas->GetComponent<vel::ShowMeteorTimeScript>();
  if (!meteors || !meteors->Launch(0)) {
    state.SkipWithError("no meteor could fly");
    return;
  }
  AllocationCounter::Start();
  for (auto _ : state) {
    scene.engine.RunFrames(1);
    // A flight lasts 24 s (1,200 frames): the next starts as one ends.
    if (!meteors->isShowMeteorBtn) meteors->Launch(1);
  }
  AllocationCounter::Stop();
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCounter::Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainSceneFrameWithMeteorInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
