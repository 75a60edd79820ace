// The overlook labels' placement, size and visibility formulas.
#include "game/overlooks/OverlookLayout.h"

#include <algorithm>
#include <cmath>

namespace vel {

// Turns a body's viewport point and distance into its label's pixel, lift and size, and a progress
// record into the percentages that decide which galaxy labels show. No state is kept;
// GalaxyLabelShown only needs the table that GalaxyPercents returns.
Vector3 OverlookLayout::Vector3Maxamize(Vector3 v) {
  float largest = std::max({v.x, v.y, v.z, 0.0f});
  if (largest == 0) largest = 1;
  return {v.x / largest, v.y / largest, v.z / largest};
}

bool OverlookLayout::InLabelArea(Vector3 v) {
  return !(v.y > 0.9f || v.y < 0.1f || v.x < 0.05f || v.x > 0.95f);
}

Vector2 OverlookLayout::LabelScreenPoint(Vector3 v, Vector2 screen, const ViewRect& rect) {
  // Projection mirrors a point behind the camera, so it is flipped back first: (0.2, 0.6) becomes
  // (0.8, 0.4), then (1, 0.5) on the right edge.
  if (v.z < 0) v = Vector3Maxamize({1 - v.x, 1 - v.y, 0});
  float x = (rect.x + v.x * rect.width) * screen.x;
  float y = (rect.y + v.y * rect.height) * screen.y;
  return {std::clamp(x, 0.0f, screen.x), std::clamp(y, 0.0f, screen.y)};
}

LabelLook OverlookLayout::TelescopeLabel(float d, bool first) {
  LabelLook look;
  look.hidden = d < 50;
  if (d < 200) {
    // At 125, t is 0.5: lift 325 and size 75, or 60 for later labels. Both branches meet at 200
    // with 150 and 50.
    float t = (200 - d) / 150;
    look.lift = t * 350 + 150;
    look.fontSize = static_cast<int>(t * 50) + 50;
  } else {
    look.lift = (400 - d) / 200 * 50 + 100;
    look.fontSize = 50;
  }
  if (!first) look.fontSize = static_cast<int>(static_cast<float>(look.fontSize) * 0.8f);
  return look;
}

LabelLook OverlookLayout::GalaxyLabel(float d, bool first) {
  LabelLook look;
  float t = (20 - d) / 15;
  look.arrowLift = t * 35;
  // At 12.5, t is 0.5: lift 67.5 and size 45, or 36 for later labels.
  if (d < 20) {
    look.lift = t * 35 + 50;
    look.fontSize = static_cast<int>(t * 50) + 20;
  } else {
    look.lift = (40 - d) / 20 * 50 + 50;
    look.fontSize = 20;
  }
  if (!first) look.fontSize = static_cast<int>(static_cast<float>(look.fontSize) * 0.8f);
  return look;
}

std::array<int, OverlookLayout::kGalaxyCount> OverlookLayout::GalaxyPercents(
    const AllPlanetData& record) {
  std::array<int, kGalaxyCount> out{};
  for (int g = 1; g <= kGalaxyCount; ++g) {
    const std::vector<PlanetData>* list = record.PlanetList(g);
    if (!list || list->empty()) continue;
    bool nine = g >= 2 && g <= 4;
    size_t bodies = nine ? 8 : 9;
    int steps = nine ? 9 : 10;
    int count = static_cast<int>(list->size());
    int percent = count * 100 / steps;
    // A full list alone stops at 90 or, with nine steps, 88; the last body's top grade makes it
    // 100.
    if (list->size() == bodies && (*list)[bodies - 1].isMaxGrade) percent = 100;
    out[static_cast<size_t>(g - 1)] = percent;
  }
  return out;
}

bool OverlookLayout::GalaxyLabelShown(std::size_t i, const std::array<int, kGalaxyCount>& p) {
  if (i == 0) return true;
  // Eight bodies of ten steps give exactly 80 and stay hidden; eight of nine give 88 and show.
  return i < p.size() && p[i] > 80;
}

}  // namespace vel
