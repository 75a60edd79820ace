// UiDamage: marks compared in draw order, damaged boxes merged to a few.
#include "engine/render/gl/UiDamage.h"

#include <algorithm>

namespace vel {

PixelBox PixelBox::Union(const PixelBox& a, const PixelBox& b) {
  // An empty box is skipped rather than measured, or a default box at 0,0 would stretch the union
  // to the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox PixelBox::Intersect(const PixelBox& a, const PixelBox& b) {
  PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
             std::min(a.y1, b.y1)};
  // Boxes that miss each other give inverted edges; these become the one default box.
  return r.Empty() ? PixelBox{} : r;
}

UiDamage::UiDamage() {
  marks_.reserve(1024);
  last_.reserve(1024);
  // One spare place, since Add pushes the box over the limit before merging.
  damage_.reserve(kMaxBoxes + 1);
  coverage_.reserve(256);
}

void UiDamage::Cover(const PixelBox& screen) {
  coverage_.clear();
  // Rounded up so a partial last cell counts: 100 pixels make 4 columns, and the last run is cut
  // back to the screen below.
  int cols = (screen.x1 - screen.x0 + kCell - 1) / kCell;
  int rows = (screen.y1 - screen.y0 + kCell - 1) / kCell;
  if (cols <= 0 || rows <= 0) return;
  cells_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  for (const UiMark& m : marks_) {
    PixelBox b = PixelBox::Intersect(m.box, screen);
    if (b.Empty()) continue;
    // x1 is exclusive, so the last pixel is x1 - 1: a box ending at 64 stops in cell 1 and does
    // not touch cell 2.
    int cx0 = (b.x0 - screen.x0) / kCell, cx1 = (b.x1 - 1 - screen.x0) / kCell;
    int cy0 = (b.y0 - screen.y0) / kCell, cy1 = (b.y1 - 1 - screen.y0) / kCell;
    for (int y = cy0; y <= cy1; ++y)
      std::fill_n(cells_.begin() + static_cast<long>(y) * cols + cx0, cx1 - cx0 + 1, 1);
  }
  // Runs of covered cells in each row; a run under one of the same span in the row below
  // lengthens that box.
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* row = &cells_[static_cast<size_t>(y) * static_cast<size_t>(cols)];
    for (int x = 0; x < cols;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < cols && row[end]) ++end;
      PixelBox run = PixelBox::Intersect({screen.x0 + x * kCell, screen.y0 + y * kCell,
                                          screen.x0 + end * kCell, screen.y0 + (y + 1) * kCell},
                                         screen);
      bool joined = false;
      for (PixelBox& c : coverage_)
        if (c.x0 == run.x0 && c.x1 == run.x1 && c.y1 == run.y0) {
          c.y1 = run.y1;
          joined = true;
          break;
        }
      if (!joined) coverage_.push_back(run);
      x = end;
    }
  }
}

void UiDamage::Add(PixelBox b) {
  if (b.Empty()) return;
  // Boxes that overlap or touch become one, so no pixel is drawn twice in a frame.
  for (size_t i = 0; i < damage_.size();) {
    const PixelBox& d = damage_[i];
    if (d.x0 <= b.x1 && b.x0 <= d.x1 && d.y0 <= b.y1 && b.y0 <= d.y1) {
      b = PixelBox::Union(b, d);
      damage_.erase(damage_.begin() + static_cast<long>(i));
      // The grown box may now reach boxes already passed, so the search starts again.
      i = 0;
    } else {
      ++i;
    }
  }
  damage_.push_back(b);
  if (damage_.size() <= static_cast<size_t>(kMaxBoxes)) return;
  // Too many: join the pair whose union adds the least area.
  size_t bi = 0, bj = 1;
  long best = -1;
  for (size_t i = 0; i < damage_.size(); ++i)
    for (size_t j = i + 1; j < damage_.size(); ++j) {
      // Two 10 x 10 boxes in the same rows with a gap of 10 between them cost 300 - 100 - 100 =
      // 100. Boxes here do not overlap, so the result is never negative and -1 can mean "none
      // yet".
      long grow =
          PixelBox::Union(damage_[i], damage_[j]).Area() - damage_[i].Area() - damage_[j].Area();
      if (best < 0 || grow < best) {
        best = grow;
        bi = i;
        bj = j;
      }
    }
  PixelBox joined = PixelBox::Union(damage_[bi], damage_[bj]);
  // bj is the larger index, so erasing it first leaves bi pointing at the right box.
  damage_.erase(damage_.begin() + static_cast<long>(bj));
  damage_.erase(damage_.begin() + static_cast<long>(bi));
  // Added anew because the union may touch other boxes. Nine boxes became seven, so this call ends
  // with eight at most.
  Add(joined);
}

const std::vector<PixelBox>& UiDamage::Compare(bool everything, const PixelBox& screen) {
  damage_.clear();
  // Must run before the swap below, while `marks_` still holds this frame.
  Cover(screen);
  if (everything) {
    damage_.push_back(screen);
  } else {
    size_t n = std::max(marks_.size(), last_.size());
    // Marks pair up by index, so removing B from A, B, C compares C with B and then finds the old
    // C unmatched: the boxes of B and C are both damaged.
    for (size_t i = 0; i < n; ++i) {
      bool now = i < marks_.size(), before = i < last_.size();
      if (now && before && marks_[i] == last_[i]) continue;
      if (now) Add(PixelBox::Intersect(marks_[i].box, screen));
      if (before) Add(PixelBox::Intersect(last_[i].box, screen));
    }
  }
  // Swapping keeps both vectors' storage, and `marks_` is left empty for the next frame to fill.
  std::swap(marks_, last_);
  marks_.clear();
  return damage_;
}

}  // namespace vel
