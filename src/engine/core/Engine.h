// One running game: the clock, the scene graph, the routine scheduler, the preference store and
// the device, and the frame loop that drives them. The desktop front end, the headless runner
// and the tests each make one and call Frame().
//
// Frame order (Frame):
//   1. clock advance      the step's real time, scaled by the time scale
//   2. input              systems registered for FramePhase::Input (poll the window, scripted taps)
//   3. starts             onStart of components created since the last frame (while active)
//   4. onFrame            every active, enabled, started component, in creation order
//   5. routines           those due on scaled or real time, the next frame, a request, a routine
//   6. tweens             systems for FramePhase::AfterRoutines
//   7. onLateFrame
//   8. render             systems for FramePhase::Render, then onDrawOverlay
//   9. end of frame       routines waiting for the end of the frame
//  10. destroys           delayed destroys that are due; memory of destroyed objects freed
//  11. scene change       a requested scene: old components onDeactivate then onTeardown, the new
//                         scene created and its onStart run, so its first drawn frame (and a
//                         screenshot between frames) shows it started
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneGraph.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace vel {

enum class FramePhase { Input, AfterRoutines, Render };

class Engine {
 public:
  struct Options {
    std::string assetsDir;     // empty: the default assets folder (DefaultAssetsDir)
    Ticks fixedStep = 20'000;  // step of RunFrames/Advance (50 frames per second)
    int asyncLoadFrames = 10;  // frames a background scene load takes to reach 0.9
  };

  Engine(Options options, std::unique_ptr<PrefStore> prefs, std::unique_ptr<Device> device);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game; null when none exists.
  static Engine* Current();
  // VELUNARA_ASSETS, else an "assets" folder beside the executable or above it (or an
  // installed game's PREFIX/share/velunara/assets), else the source tree's.
  static std::string DefaultAssetsDir();

  void Frame(Ticks realStep);
  void RunFrames(int count);
  // Runs fixed steps until `seconds` of real time have passed (at least one frame if > 0).
  void Advance(double seconds);

  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);
  void SendAppQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Engine parts (input, tweens, renderer) hook into the frame here.
  int AddSystem(FramePhase phase, std::function<void()> f);
  void RemoveSystem(int id);

  Clock& GetClock() { return clock_; }
  SceneGraph& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return *routines_; }
  PrefStore& Prefs() { return *prefs_; }
  Device& GetDevice() { return *device_; }
  const Options& GetOptions() const { return options_; }
  const std::string& AssetsDir() const { return options_.assetsDir; }
  bool InFrame() const { return inFrame_; }
  // Times and counters of the recent frames (the overlay and the `stats` command read them).
  FrameStats& Stats() { return stats_; }

 private:
  void RunSystems(FramePhase phase);

  Options options_;
  Clock clock_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneGraph> scenes_;
  FrameStats stats_;
  struct System {
    int id;
    FramePhase phase;
    // Shared, so a system that adds or removes systems while it runs is not moved under itself.
    std::shared_ptr<const std::function<void()>> f;
  };
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace vel
