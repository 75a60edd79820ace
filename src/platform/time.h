// Game time as the frame loop sees it: the frame step, scaled game time, real time and the time
// scale. Clocks count whole microseconds so that sums of steps never drift; the float views are
// derived from the tick counts. Time scale 0 stops scaled time (and with it production and every
// scaled wait) while real time goes on.
#pragma once

#include <cstdint>

namespace vel {

using Ticks = std::int64_t;  // microseconds

constexpr Ticks kTicksPerSecond = 1'000'000;
constexpr Ticks SecondsToTicks(double s) {
  return static_cast<Ticks>(s * kTicksPerSecond + (s >= 0 ? 0.5 : -0.5));
}
constexpr double TicksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

// The clock of one running game. The frame loop owns it; game code reads it through `Time`.
struct Clock {
  Ticks time = 0;           // scaled game time since start
  Ticks realTime = 0;       // real time since start
  Ticks deltaTime = 0;      // scaled step of the current frame
  Ticks realDeltaTime = 0;  // real step of the current frame
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;

  // Starts a new frame that lasted `realStep` of real time.
  void Advance(Ticks realStep);
};

// Read-only view of the running game's clock, plus the time scale switch.
class Time {
 public:
  static float DeltaTime();          // seconds of scaled time in this frame
  static float UnscaledDeltaTime();  // seconds of real time in this frame
  static float GameTime();           // seconds of scaled time since start
  static float RealTime();           // seconds of real time since start
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
  static const Clock& Now();
};

}  // namespace vel
