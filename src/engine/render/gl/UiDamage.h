// Which parts of the UI's cached layer a frame must draw again: each drawn widget leaves a mark
// (a hash of everything it put on screen and the pixel box it covered), and the marks are
// compared in draw order with the last frame's. Where a widget changed, appeared, went away or
// another took its place, its old and new boxes are redrawn; every other pixel shows the same
// widgets in the same order as before, so the layer already holds it.
#pragma once

#include <cstdint>
#include <vector>

namespace vel {

// Whole pixels, half-open: x0 <= x < x1, y0 <= y < y1 (origin bottom-left).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  static PixelBox Union(const PixelBox& a, const PixelBox& b);
  static PixelBox Intersect(const PixelBox& a, const PixelBox& b);
  bool operator==(const PixelBox&) const = default;
};

struct UiMark {
  std::uint64_t hash = 0;
  PixelBox box;
  bool operator==(const UiMark&) const = default;
};

class UiDamage {
 public:
  // At most this many separate boxes are redrawn; more are merged, the closest pair first.
  static constexpr int kMaxBoxes = 8;

  UiDamage();

  // The marks of the frame being drawn, filled in draw order.
  std::vector<UiMark>& Marks() { return marks_; }
  // Compares the marks with the last frame's and keeps them for the next frame. With
  // `everything` (the layer is new or a picture it shows changed) the whole `screen` is damaged.
  // Returns the boxes to redraw, clipped to `screen`; empty when nothing changed.
  const std::vector<PixelBox>& Compare(bool everything, const PixelBox& screen);
  // Where this frame's marks lie (so where the layer has anything to lay over): cells of
  // kCell pixels that any mark touches, joined into boxes row by row.
  static constexpr int kCell = 32;
  const std::vector<PixelBox>& Coverage() const { return coverage_; }

 private:
  void Add(PixelBox b);
  void Cover(const PixelBox& screen);

  std::vector<UiMark> marks_, last_;
  std::vector<PixelBox> damage_, coverage_;
  std::vector<std::uint8_t> cells_;
};

}  // namespace vel
