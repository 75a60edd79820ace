// What each pass of a frame costs, for measuring: when on, every Mark waits for the driver to
// finish what was queued (glFinish) and adds the wall time and the process's CPU time since the
// previous mark to the pass that just ended, and counts the pixels each pass wrote (an occlusion
// query, where the driver has one). Off by default and then free: waiting per pass keeps the
// driver from overlapping passes, so only a measurement turns it on.
#pragma once

#include <array>
#include <chrono>

#include "engine/render/gl/Gl.h"

namespace vel {

class PassTimer {
 public:
  // The passes of a frame, in the order they run.
  enum Pass {
    Prepare,        // gathering, culling, sorting, instance upload (the CPU's own work)
    Clear,          // the frame's and the cameras' clears
    Sky,            // gradient and nebula, then the stars
    Opaque,         // bodies and pieces, points
    Transparent,    // see-through meshes, particles and lines at full size
    GlowDraw,       // the glow target: depth copied in, cleared, the soft things drawn
    GlowComposite,  // the glow target laid over the scene
    SceneCopy,      // the scene target copied out (where the window's depth was refused)
    Ui,             // world texts, the UI layer and its pass over the scene
    kPasses
  };
  static const char* Name(Pass p);

  struct Cost {
    double wallMillis = 0, cpuMillis = 0;
    double pixels = 0;  // samples that passed the depth test, where counted
  };

  PassTimer() = default;
  ~PassTimer();
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

  // Turns timing on or off; on clears the totals. `countPixels` also counts each pass's
  // samples (desktop GL; ES 3.0 has no sample count).
  void Enable(bool on, bool countPixels = false);
  bool Enabled() const { return on_; }

  // Starts a frame's timing (waits for what came before).
  void BeginFrame();
  // Ends the pass `p`: what was queued since the last mark is charged to it.
  void Mark(Pass p) {
    if (on_) Charge(p);
  }
  // Ends the frame (after its last Mark).
  void EndFrame();

  // Totals since Enable, and the frames timed.
  const Cost& Total(Pass p) const { return totals_[static_cast<size_t>(p)]; }
  long Frames() const { return frames_; }

 private:
  void Charge(Pass p);
  static double CpuMillis();

  bool on_ = false, countPixels_ = false, queryOpen_ = false;
  GLuint query_ = 0;
  std::chrono::steady_clock::time_point wall_;
  double cpu_ = 0;
  std::array<Cost, kPasses> totals_{};
  long frames_ = 0;
};

}  // namespace vel
