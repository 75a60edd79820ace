// PassTimer: glFinish-bracketed wall and CPU time per pass, and the samples each pass wrote.
#include "engine/render/gl/PassTimer.h"

#include <ctime>

namespace vel {

const char* PassTimer::Name(Pass p) {
  switch (p) {
    case Prepare:
      return "prepare";
    case Clear:
      return "clear";
    case Sky:
      return "sky";
    case Opaque:
      return "opaque";
    case Transparent:
      return "transparent";
    case GlowDraw:
      return "glowDraw";
    case GlowComposite:
      return "glowComposite";
    case SceneCopy:
      return "sceneCopy";
    case Ui:
      return "ui";
    case kPasses:
      break;
  }
  return "?";
}

PassTimer::~PassTimer() {
  if (query_) glDeleteQueries(1, &query_);
}

// CPU time summed over all threads of the process, so a pass can cost more CPU than wall time:
// four threads busy for 2 ms add 8 ms.
double PassTimer::CpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void PassTimer::Enable(bool on, bool countPixels) {
  on_ = on;
#ifdef GL_SAMPLES_PASSED
  countPixels_ = on && countPixels;
  if (countPixels_ && !query_) glGenQueries(1, &query_);
#else
  (void)countPixels;
#endif
  // Totals are cleared when switching off as well as on, so read them before calling
  // Enable(false).
  totals_ = {};
  frames_ = 0;
}

void PassTimer::BeginFrame() {
  if (!on_) return;
  glFinish();
  wall_ = std::chrono::steady_clock::now();
  cpu_ = CpuMillis();
#ifdef GL_SAMPLES_PASSED
  if (countPixels_) {
    glBeginQuery(GL_SAMPLES_PASSED, query_);
    queryOpen_ = true;
  }
#endif
}

void PassTimer::EndFrame() {
  if (!on_) return;
#ifdef GL_SAMPLES_PASSED
  // Samples and time after the last Mark are dropped here, charged to no pass.
  if (queryOpen_) glEndQuery(GL_SAMPLES_PASSED);
#endif
  queryOpen_ = false;
  ++frames_;
}

void PassTimer::Charge(Pass p) {
  Cost& c = totals_[static_cast<size_t>(p)];
#ifdef GL_SAMPLES_PASSED
  // One query object serves every pass, so its result is read before it is begun again below.
  // Asking for GL_QUERY_RESULT blocks until the count is ready.
  if (queryOpen_) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &samples);
    c.pixels += samples;
  }
#endif
  glFinish();
  auto now = std::chrono::steady_clock::now();
  double cpu = CpuMillis();
  c.wallMillis += std::chrono::duration<double, std::milli>(now - wall_).count();
  c.cpuMillis += cpu - cpu_;
#ifdef GL_SAMPLES_PASSED
  // The next pass's count starts after this pass's wait, so the query's own cost lands here.
  if (queryOpen_) glBeginQuery(GL_SAMPLES_PASSED, query_);
#endif
  // The clocks are read afresh instead of reusing now and cpu, so the work in between is charged
  // to no pass: with now at 5.0 ms and a restart at 5.1 ms, the next pass counts from 5.1.
  wall_ = std::chrono::steady_clock::now();
  cpu_ = CpuMillis();
}

}  // namespace vel
