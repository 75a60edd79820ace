// Tap feedback and sound under load: a minute of play with ten income taps a second (pop,
// floating amount, tap sound, haptic tick, the whole frame loop) must not touch the heap once the
// pools are warm; and the cost of mixing one 1024-frame audio buffer with 8 and 32 voices.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "game/effects/VfxHelper.h"
#include "game/progress/Constants.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyAudioHelper.h"
#include "platform/camera.h"
#include "platform/device.h"

namespace {

struct TapScene {
  vel::Engine engine{vel::Engine::Options{}, nullptr, std::make_unique<vel::FixedDevice>()};
  vel::VfxHelper* vfx = nullptr;
  int taps = 0;
  TapScene() {
    vel::bench::AllocationCounter::MarkMainThread();
    vel::Constants::SetUseAudio(true);
    vel::Constants::SetUseViber(true);
    vel::Node* cam = vel::Node::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -20});
    cam->AddComponent<vel::Camera>();
    auto* audio = vel::Node::Create("AudioHelper")->AddComponent<vel::MyAudioHelper>();
    audio->tap_audio = vel::Resources::LoadSound("Audio/tap");
    vfx = vel::Node::Create("VfxHelper")->AddComponent<vel::VfxHelper>();
    engine.RunFrames(1);
  }
  // One second of play at 50 frames a second with a tap every fifth frame.
  void PlaySecond() {
    for (int f = 0; f < 50; ++f) {
      if (f % 5 == 0) {
        ++taps;
        vel::Vector3 at{static_cast<float>(taps % 7) - 3.0f, static_cast<float>(taps % 5) - 2.0f,
                        5};
        vfx->PlayTouchPop(at, 1000 + taps * 37);
        vel::Services::Get<vel::IHaptics>().Vibrate(vel::ImpactFeedback::Light);
      }
      engine.RunFrames(1);
    }
  }
};

void BM_TapsTenASecondForAMinute(benchmark::State& state) {
  TapScene scene;
  for (int s = 0; s < 3; ++s) scene.PlaySecond();  // warm-up: the pools fill to ten of each
  long allocations = 0;
  for (auto _ : state) {
    vel::bench::AllocationCounter::Start();
    for (int s = 0; s < 60; ++s) scene.PlaySecond();
    vel::bench::AllocationCounter::Stop();
    allocations += vel::bench::AllocationCounter::Count();
  }
  state.counters["allocations_per_minute"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["taps"] = static_cast<double>(scene.taps);
  if (allocations != 0) state.SkipWithError("the tap path allocated after warm-up");
}
BENCHMARK(BM_TapsTenASecondForAMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MixOneBuffer(benchmark::State& state) {
  auto pcm = std::make_shared<vel::Pcm>();
  pcm->samples.resize(44100 * 4);
  for (size_t i = 0; i < pcm->samples.size(); ++i)
    pcm->samples[i] = 0.3f * static_cast<float>((i * 7919) % 2000) / 2000.0f - 0.15f;
  vel::Mixer mixer(44100);
  for (int v = 0; v < state.range(0); ++v)
    mixer.Start(pcm, 0.5f, 0.75f + 0.05f * static_cast<float>(v % 10), true);
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["buffer_ms_of_audio"] = 1024.0 / 44.1;
}
BENCHMARK(BM_MixOneBuffer)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
