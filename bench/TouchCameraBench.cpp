// The main scene's touch and camera logic per frame: the orbit camera, the gesture manager, the
// tap listener and the nine orbits, idle and with a one-finger drag in progress (the input step
// included), and no heap allocation per frame or touch event once warmed up. A whole frame of
// the scene with the drag is measured beside it for scale.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/cameras/MainCameraScript.h"
#include "game/cameras/UltimateOrbitCamera.h"
#include "game/input/GlobalTouchManager.h"
#include "game/orbits/CelestialOrbit.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

using vel::bench::AllocationCounter;

struct MainScene {
  MainScene() : engine({}, nullptr, std::make_unique<vel::FixedDevice>()) {
    AllocationCounter::MarkMainThread();
    engine.Scenes().LoadSceneNow("MyGame");
    vel::Node* bodies = vel::SceneManager::Find("MainContainer/Planets");
    std::vector<vel::Node*> slots;
    for (int i = 0; i < bodies->ChildCount(); ++i) {
      vel::Node* slot = bodies->Child(i);
      slot->SetActive(true);
      auto* o = slot->AddComponent<vel::CelestialOrbit>();
      o->SetPeriapsis(14 + 6 * i);
      o->SetPeriod(60 + 10 * i);
      orbits.push_back(o);
      slots.push_back(slot);
    }
    vel::Node* cam = vel::SceneManager::Find("MainCamera");
    cam->GetComponent<vel::MainCameraScript>()->SetPlanetSlots(slots);
    orbit = cam->GetComponent<vel::UltimateOrbitCamera>();
    manager = vel::GlobalTouchManager::GetInstance();
    engine.RunFrames(100);  // the opening flight lands
    // A first visit opens the daily check-in over the play area; the player closes it.
    if (vel::Node* checkIn = vel::SceneManager::Find("Canvas/CheckInView")) vel::Destroy(checkIn);
    engine.RunFrames(1);
  }
  // The hooks of the touch and camera logic, in frame order.
  void Logic() {
    manager->onFrame();
    for (vel::CelestialOrbit* o : orbits) o->onFrame();
    orbit->onFrame();
  }
  // Starts a drag of finger 0 over the play area and warms everything up.
  void StartDrag() {
    in().PushPress(0, {540, 1500});
    engine.RunFrames(1);
    for (int i = 0; i < 50; ++i) MoveFinger();
  }
  void MoveFinger() {
    x = x > 900 ? 200 : x + 7;
    in().PushMove(0, {x, 1500});
  }
  vel::InputSystem& in() { return vel::InputSystem::Of(engine); }

  vel::LogCapture quiet;
  vel::Engine engine;
  std::vector<vel::CelestialOrbit*> orbits;
  vel::UltimateOrbitCamera* orbit = nullptr;
  vel::GlobalTouchManager* manager = nullptr;
  float x = 540;
};

void Report(benchmark::State& state, long allocations, bool mustBeZero) {
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (mustBeZero && allocations != 0) state.SkipWithError("the touch and camera logic allocated");
}

void BM_TouchCameraLogicIdle(benchmark::State& state) {
  MainScene scene;
  scene.Logic();
  AllocationCounter::Start();
  for (auto _ : state) scene.Logic();
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), true);
}
BENCHMARK(BM_TouchCameraLogicIdle)->Unit(benchmark::kMicrosecond);

void BM_TouchCameraLogicDrag(benchmark::State& state) {
  MainScene scene;
  scene.StartDrag();
  for (int i = 0; i < 10; ++i) {
    scene.MoveFinger();
    scene.in().Apply();
    scene.Logic();
  }
  AllocationCounter::Start();
  for (auto _ : state) {
    scene.MoveFinger();
    scene.in().Apply();
    scene.Logic();
  }
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), true);
  if (!scene.orbit->isTouchDown) state.SkipWithError("the drag was not seen");
}
BENCHMARK(BM_TouchCameraLogicDrag)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameWithDrag(benchmark::State& state) {
  MainScene scene;
  scene.StartDrag();
  scene.engine.RunFrames(10);
  AllocationCounter::Start();
  for (auto _ : state) {
    scene.MoveFinger();
    scene.engine.RunFrames(1);
  }
  AllocationCounter::Stop();
  Report(state, AllocationCounter::Count(), false);
  if (!scene.orbit->isTouchDown) state.SkipWithError("the drag was not seen");
}
BENCHMARK(BM_MainSceneFrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
