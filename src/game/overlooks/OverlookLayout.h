// The formulas of the overlook labels, as pure functions: where a body's label sits on screen,
// how high its text is lifted and how large it is at a distance, which galaxy labels show, and
// how a point behind the camera is pushed to the screen's edge.
#pragma once

#include <array>
#include <cstddef>

#include "game/progress/AllPlanetData.h"
#include "platform/camera.h"
#include "platform/math.h"

namespace vel {

// One label's lift (canvas units above the body's point) and font size (canvas units).
struct LabelLook {
  bool hidden = false;  // too close to read
  float lift = 0;
  int fontSize = 0;
  float arrowLift = 0;  // galaxy map: the arrow under the name
};

class OverlookLayout {
 public:
  static constexpr int kGalaxyCount = AllPlanetData::kGalaxyCount;

  // Divides v by its largest component, taken as at least 0, a largest of 0 counting as 1.
  static Vector3 Vector3Maxamize(Vector3 v);
  // Whether a viewport point lies in the band where labels show (0.05..0.95 across, 0.1..0.9 up).
  static bool InLabelArea(Vector3 viewport);
  // The screen pixel of a label for a body at `viewport` of a camera drawing into `rect` (screen
  // fractions): a point behind the camera (z < 0) is pushed to the edge it lies towards, then
  // the point is clamped to the screen.
  static Vector2 LabelScreenPoint(Vector3 viewport, Vector2 screenSize, const ViewRect& rect = {});
  // The telescope's labels: hidden nearer than 50; lifted 500 .. 150 and sized 100 .. 50 from 50
  // to 200, then lowered to 100 at 400 (and beyond) at size 50. Labels after the first (the
  // Sun's) take 0.8 of the size.
  static LabelLook TelescopeLabel(float distance, bool first);
  // The galaxy map's labels: the arrow and name lift with nearness below 20, size 70 .. 20.
  static LabelLook GalaxyLabel(float distance, bool first);

  // Completion per galaxy (entry 0 for galaxy 1): the count of unlocked bodies over ten steps
  // (galaxies 1, 5, 6) or nine (2 to 4), truncated, and 100 once the last body is finished.
  static std::array<int, kGalaxyCount> GalaxyPercents(const AllPlanetData& record);
  // Label 0 always shows; label i shows when entry i is above 80. Labels past the table's end
  // (more bodies than galaxies) stay hidden.
  static bool GalaxyLabelShown(std::size_t index, const std::array<int, kGalaxyCount>& percents);
};

}  // namespace vel
