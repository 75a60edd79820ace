// Where the game's window opens: the size, position and full-screen state it had when the player
// last closed it, stored in the save as text ("x,y,w,h") so the next launch opens it there again.
// A stored place that no longer fits any display (a monitor unplugged, a smaller resolution) is
// moved onto the first display and shrunk to fit, never opened off screen; an unreadable value is
// ignored with a log line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vel {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
 public:
  // Preference keys (desktop only): the window's last place and whether it was full screen.
  static constexpr const char* WINDOW_RECT = "WINDOW_RECT";              // "x,y,w,h", pixels
  static constexpr const char* WINDOW_FULLSCREEN = "WINDOW_FULLSCREEN";  // 1 = full screen
  static constexpr int kMinWidth = 180, kMinHeight = 320;

  static std::string Format(const WindowRect& r);
  // Null for text that is not four integers with a size of at least the minimum.
  static std::optional<WindowRect> Parse(const std::string& text);
  // `stored` as it may open on `displays` (their usable bounds): kept where at least a quarter of
  // it, and its whole title bar row, lies on one display; otherwise centred on the first display,
  // shrunk to fit it. Null when there is no display to place it on.
  static std::optional<WindowRect> Fit(const WindowRect& stored,
                                       const std::vector<WindowRect>& displays);
};

}  // namespace vel
