// The telescope's fact display: every frame it looks along its camera's view (a ray of up to 999
// units) and, when that meets one of the nine bodies of the Sun's system ("Sun" ... "Neptune"),
// shows the body's fact sheet in the 3D text `simpleText`, set beside the body (on the side of
// the screen with more room) and facing the camera; otherwise the text is empty. `DetailText(name)`
// puts the body's long description into `detailText`, which follows the body in view. Texts are the
// terms "Telescope_Facts_{name}" and "Telescope_About_{name}"; in a right-to-left language each
// measure of the sheet is held left to right (IsolateMeasures).
#pragma once

#include <string>
#include <string_view>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class TelescopeScript : public Component {
  VEL_COMPONENT(TelescopeScript)
 public:
  Ref<Camera> telescopeCamera;  // this node's camera when unset
  Ref<TextMesh> simpleText;
  Ref<Text> detailText;   // may be unset
  Ref<Node> detailPanel;  // shown only while detailText holds a description; may be unset
  // Where the fact sheet stands from the body, in the camera's right and up directions (world
  // units).
  Vector2 textOffset{14, 0};
  // The fact sheet is scaled by the distance to the body over this (within 0.25 .. 1), so it
  // grows as the view closes in, but less than the body does.
  float fullSizeDistance = 240;

  // The index of `name` among the nine bodies, or -1.
  static int BodyIndex(std::string_view name);
  static constexpr const char* kBodies[9] = {"Sun",     "Mercury", "Venus",  "Earth",  "Mars",
                                             "Jupiter", "Saturn",  "Uranus", "Neptune"};

  // `facts` with each measure (a number with its sign, separators, powers, "×", "…", "°" and Latin
  // units: "−201 °C", "1.989 × 10³⁰ kg") between the marks LRI and PDI, so a right-to-left line
  // shows it as written instead of reordered ("C° 201−"). Words and the rest stay as they are.
  static std::string IsolateMeasures(std::string_view facts);

  void DetailText(const std::string& name);
  void onFrame() override;
  void onDeactivate() override;

 private:
  int shown_ = -2;  // body whose texts are up (-1: none; -2: nothing written yet)
};

}  // namespace vel
