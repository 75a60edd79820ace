// How a body's label template is laid out by the overlooks each frame. The template's first child
// ("Lift") is raised above the body's point and holds the name's Text, an optional backing Image
// ("Back") sized to the name and an optional thin Image ("Stem", its pivot at its top) reaching
// from under the name down to the body's point. Near the screen's sides the name and its backing
// move in so the name stays whole, the stem still reaching the body's point. The pictures come
// before the texts, so a label draws in two batches (its pictures, then the glyphs of the name and
// the dot). Nothing here allocates.
#pragma once

#include <string_view>

#include "game/overlooks/OverlookLayout.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class OverlookLabel {
 public:
  // Lifts and sizes `label` (its name text `name`, may be null) to `look`.
  static void Apply(Node& label, Text* name, const LabelLook& look);
  // How far (in the label's units) a name `width` wide (in the label's units) centred on `label`
  // must move sideways to stay whole on screen; to the screen's middle when it is wider.
  static float InsideScreenShift(const Node& label, float width);
  // The width of a text in font sizes, estimated from its characters (wide for CJK), so the
  // backing fits the name without a layout pass.
  static float EstimatedWidth(std::string_view utf8);
};

}  // namespace vel
