// Where the game's window opens (see WindowPlacement.h).
#include "engine/desktop/WindowPlacement.h"

#include <algorithm>
#include <charconv>

namespace vel {

// Turns a window rectangle into text and back, and decides where a stored one may open. Parse
// accepts what Format writes only if the size reaches the minimum, and Fit then checks the result
// against the displays present now.
std::string WindowPlacement::Format(const WindowRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
         std::to_string(r.h);
}

std::optional<WindowRect> WindowPlacement::Parse(const std::string& text) {
  int v[4];
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    auto [next, ec] = std::from_chars(p, end, v[i]);
    // from_chars takes a minus sign but skips no spaces, so "-5,0,400,800" parses and "5,
    // 0,400,800" does not.
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
    if (i < 3) {
      if (p == end || *p != ',') return std::nullopt;
      ++p;
    }
  }
  if (p != end || v[2] < kMinWidth || v[3] < kMinHeight) return std::nullopt;
  return WindowRect{v[0], v[1], v[2], v[3]};
}

namespace {

long long Overlap(const WindowRect& a, const WindowRect& b) {
  long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowRect> WindowPlacement::Fit(const WindowRect& stored,
                                               const std::vector<WindowRect>& displays) {
  if (displays.empty()) return std::nullopt;
  long long area = static_cast<long long>(stored.w) * stored.h;
  for (const WindowRect& d : displays) {
    // The top row (where the title bar is dragged) must be on the display, and enough of it.
    bool topOn = stored.y >= d.y && stored.y < d.y + d.h && stored.x < d.x + d.w &&
                 stored.x + stored.w > d.x;
    // Multiplying by 4 avoids a rounded division: a 400x800 window (320000 pixels) needs 80000 of
    // them on this display.
    if (topOn && Overlap(stored, d) * 4 >= area && stored.w <= d.w && stored.h <= d.h)
      return stored;
  }
  const WindowRect& d = displays.front();
  WindowRect r = stored;
  if (r.w > d.w || r.h > d.h) {
    // Shrink keeping the shape, within the display.
    double scale = std::min(static_cast<double>(d.w) / r.w, static_cast<double>(d.h) / r.h);
    // One scale serves both sides: 1080x2160 on a 1920x1080 display gives 0.5, so 540x1080, which
    // is then centred at x = (1920 - 540) / 2 = 690.
    r.w = std::max(kMinWidth, static_cast<int>(r.w * scale));
    r.h = std::max(kMinHeight, static_cast<int>(r.h * scale));
  }
  r.x = d.x + (d.w - r.w) / 2;
  r.y = d.y + (d.h - r.h) / 2;
  return r;
}

}  // namespace vel
