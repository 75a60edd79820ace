// The measurement of recent frames behind the F3 overlay and the `stats` command: each frame's
// time from its start until its drawing is finished, the part of it spent in the game's logic and
// in the render phase, and the renderer's counters, over a window of the last kWindow frames.
//
// A frame is what lies between the outermost BeginFrame and EndFrame: Engine::Frame brackets
// itself, and a loop around it (the window's, which also swaps and waits for the GPU) may
// bracket a larger span, which Engine::Frame's own pair then joins. Recording and summarising
// allocate nothing, so measuring does not change what is measured.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace vel {

class FrameStats {
 public:
  static constexpr int kWindow = 120;
  using TimePoint = std::chrono::steady_clock::time_point;

  // What the renderer drew in one frame (all 0 when nothing was drawn).
  struct Counters {
    int drawCalls = 0;
    int instances = 0;  // copies drawn by instanced calls
    int points = 0;     // pieces drawn as points
    int triangles = 0;
    int particles = 0;
    int uiQuads = 0;
  };
  struct Sample {
    double frameMillis = 0;   // start of the frame to its end (drawing finished)
    double logicMillis = 0;   // the engine's frame without the renderer's part
    double renderMillis = 0;  // the renderer drawing the frame (offscreen: until the GPU is done)
    bool drawn = false;       // a renderer drew this frame (counters are its own)
    Counters counters;
  };
  // Mean, median, 95th percentile (nearest rank), minimum and maximum of one figure.
  struct Spread {
    double mean = 0, median = 0, p95 = 0, min = 0, max = 0;
  };
  struct Summary {
    int frames = 0;      // samples in the window (up to kWindow)
    double fps = 0;      // 1000 / mean frame time
    Spread frameMillis;  // over the window
    Spread logicMillis;
    Spread renderMillis;
    bool drawn = false;  // the last frame was drawn
    Counters counters;   // of the last frame
  };

  static TimePoint Now() { return std::chrono::steady_clock::now(); }
  static double MillisBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  }

  // Opens a frame; nested calls join the one already open.
  void BeginFrame();
  // Closes the frame opened by the matching outermost BeginFrame and records it.
  void EndFrame();
  // The engine's frame took this long (its logic is that less what the renderer reported).
  void AddEngineTime(double millis);
  // The renderer drew the open frame: its counters and the time it took.
  void AddDrawn(const Counters& counters, double renderMillis);

  // Records a finished sample directly (tests and tools that time frames themselves).
  void Record(const Sample& sample);
  Summary Summarize() const;
  // The overlay's lines for a game area of width x height: the summary written over the first
  // kOverlayLines strings of `lines` (added when missing). The strings keep their storage, so a
  // steady overlay allocates nothing.
  static constexpr int kOverlayLines = 4;
  void WriteOverlay(std::vector<std::string>& lines, int width, int height) const;
  // Forgets every recorded frame (a script measures from here on).
  void Reset();
  int Count() const { return count_; }
  const Sample& Last() const;

 private:
  std::array<Sample, kWindow> samples_{};
  int next_ = 0;   // where the next sample goes
  int count_ = 0;  // samples held
  int depth_ = 0;  // open BeginFrame calls
  TimePoint start_{};
  Sample open_{};
  double engineMillis_ = 0;  // of the open frame
};

}  // namespace vel
