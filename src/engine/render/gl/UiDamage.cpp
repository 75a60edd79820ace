// UiDamage: marks compared in draw order, damaged boxes merged to a few.
#include "engine/render/gl/UiDamage.h"

#include <algorithm>

namespace vel {

PixelBox PixelBox::Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox PixelBox::Intersect(const PixelBox& a, const PixelBox& b) {
  PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
             std::min(a.y1, b.y1)};
  return r.Empty() ? PixelBox{} : r;
}

UiDamage::UiDamage() {
  marks_.reserve(1024);
  last_.reserve(1024);
  damage_.reserve(kMaxBoxes + 1);
}

void UiDamage::Add(PixelBox b) {
  if (b.Empty()) return;
  // Boxes that overlap or touch become one, so no pixel is drawn twice in a frame.
  for (size_t i = 0; i < damage_.size();) {
    const PixelBox& d = damage_[i];
    if (d.x0 <= b.x1 && b.x0 <= d.x1 && d.y0 <= b.y1 && b.y0 <= d.y1) {
      b = PixelBox::Union(b, d);
      damage_.erase(damage_.begin() + static_cast<long>(i));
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
      long grow =
          PixelBox::Union(damage_[i], damage_[j]).Area() - damage_[i].Area() - damage_[j].Area();
      if (best < 0 || grow < best) {
        best = grow;
        bi = i;
        bj = j;
      }
    }
  PixelBox joined = PixelBox::Union(damage_[bi], damage_[bj]);
  damage_.erase(damage_.begin() + static_cast<long>(bj));
  damage_.erase(damage_.begin() + static_cast<long>(bi));
  Add(joined);
}

const std::vector<PixelBox>& UiDamage::Compare(bool everything, const PixelBox& screen) {
  damage_.clear();
  coverage_ = {};
  for (const UiMark& m : marks_) coverage_ = PixelBox::Union(coverage_, m.box);
  coverage_ = PixelBox::Intersect(coverage_, screen);
  if (everything) {
    damage_.push_back(screen);
  } else {
    size_t n = std::max(marks_.size(), last_.size());
    for (size_t i = 0; i < n; ++i) {
      bool now = i < marks_.size(), before = i < last_.size();
      if (now && before && marks_[i] == last_[i]) continue;
      if (now) Add(PixelBox::Intersect(marks_[i].box, screen));
      if (before) Add(PixelBox::Intersect(last_[i].box, screen));
    }
  }
  std::swap(marks_, last_);
  marks_.clear();
  return damage_;
}

}  // namespace vel
