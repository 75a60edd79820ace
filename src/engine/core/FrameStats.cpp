// FrameStats: the ring of recent frames and its summaries (sorted on a stack copy, no heap).
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace vel {

namespace {
// The spread of `values[0..n)`, sorting them in place.
FrameStats::Spread SpreadOf(double* values, int n) {
  FrameStats::Spread s;
  if (n <= 0) return s;
  // This reorders the caller's array, which is why Summarize hands over copies and not the ring
  // itself.
  std::sort(values, values + n);
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += values[i];
  s.mean = sum / n;
  // An even count has two middle values: for n = 4 the median is the mean of values[1] and
  // values[2].
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  // Nearest rank: the smallest value with at least 95 % of the samples at or below it.
  int rank = (95 * n + 99) / 100;
  // For n = 120 the rank is 114, so values[113] is taken and six samples lie above it. For n = 10
  // the rank is 10, the maximum.
  s.p95 = values[std::clamp(rank, 1, n) - 1];
  s.min = values[0];
  s.max = values[n - 1];
  return s;
}
}  // namespace

void FrameStats::BeginFrame() {
  // An inner call only raises the depth, so the start time and the open sample remain those of the
  // outermost frame.
  if (depth_++ > 0) return;
  open_ = Sample{};
  engineMillis_ = 0;
  start_ = Now();
}

void FrameStats::EndFrame() {
  if (depth_ == 0) return;  // an unmatched end: nothing is open
  if (--depth_ > 0) return;
  open_.frameMillis = MillisBetween(start_, Now());
  // With 9 ms of engine time and 4 ms of rendering, logic is 5 ms. Time spent outside
  // Engine::Frame, such as a swap, counts in `frameMillis` alone. The floor of 0 covers rendering
  // that was reported from outside the engine's span.
  open_.logicMillis = std::max(0.0, engineMillis_ - open_.renderMillis);
  Record(open_);
}

// Adds up, so several engine frames inside one outer bracket count together.
void FrameStats::AddEngineTime(double millis) { engineMillis_ += millis; }

void FrameStats::AddDrawn(const Counters& counters, double renderMillis) {
  open_.drawn = true;
  // Counters are replaced while the time is summed: after two draws in a frame, the counters are
  // the second one's and the time covers both.
  open_.counters = counters;
  open_.renderMillis += renderMillis;
}

void FrameStats::Record(const Sample& sample) {
  samples_[static_cast<size_t>(next_)] = sample;
  // Once the ring is full, `next_` points at the oldest sample, which the next Record overwrites.
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

const FrameStats::Sample& FrameStats::Last() const {
  static const Sample kNone{};
  if (count_ == 0) return kNone;
  // Adding kWindow - 1 steps back one slot without going negative: when `next_` is 0 the last
  // sample is in slot 119.
  return samples_[static_cast<size_t>((next_ + kWindow - 1) % kWindow)];
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = count_;
  if (count_ == 0) return s;
  std::array<double, kWindow> frame{}, logic{}, render{};
  for (int i = 0; i < count_; ++i) {
    // Until the ring is full the samples fill slots 0 to count_ - 1, and afterwards every slot.
    // They may be out of time order, which does not matter to figures that are sorted anyway.
    const Sample& x = samples_[static_cast<size_t>(i)];
    frame[static_cast<size_t>(i)] = x.frameMillis;
    logic[static_cast<size_t>(i)] = x.logicMillis;
    render[static_cast<size_t>(i)] = x.renderMillis;
  }
  s.frameMillis = SpreadOf(frame.data(), count_);
  s.logicMillis = SpreadOf(logic.data(), count_);
  s.renderMillis = SpreadOf(render.data(), count_);
  // Taken from the mean time, not from the mean of the rates: frames of 10 and 30 ms average 20 ms
  // and give 50 fps.
  s.fps = s.frameMillis.mean > 0 ? 1000.0 / s.frameMillis.mean : 0;
  s.drawn = Last().drawn;
  s.counters = Last().counters;
  return s;
}

void FrameStats::WriteOverlay(std::vector<std::string>& lines, int width, int height) const {
  while (lines.size() < kOverlayLines) lines.emplace_back().reserve(128);
  Summary s = Summarize();
  const Counters& c = s.counters;
  char buf[160];
  // Each line is formatted in the stack buffer, cut off if it would not fit, then assigned into a
  // string whose storage is reused.
  std::snprintf(buf, sizeof buf, "frame %.1f ms mean, %.1f p95, %.1f max (%.0f fps, %d frames)",
                s.frameMillis.mean, s.frameMillis.p95, s.frameMillis.max, s.fps, s.frames);
  lines[0].assign(buf);
  std::snprintf(buf, sizeof buf, "logic %.2f ms  render %.2f ms (means)", s.logicMillis.mean,
                s.renderMillis.mean);
  lines[1].assign(buf);
  std::snprintf(buf, sizeof buf, "draw calls %d  instances %d  points %d  triangles %d",
                c.drawCalls, c.instances, c.points, c.triangles);
  lines[2].assign(buf);
  std::snprintf(buf, sizeof buf, "particles %d  UI quads %d  %dx%d%s", c.particles, c.uiQuads,
                width, height, s.drawn ? "" : "  (not drawn)");
  lines[3].assign(buf);
}

void FrameStats::Reset() {
  // Old samples stay in the array but are out of reach with `count_` at 0. An open frame is left
  // alone, so a Reset in mid-frame still records that frame when it ends.
  next_ = 0;
  count_ = 0;
}

}  // namespace vel
