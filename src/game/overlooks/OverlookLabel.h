// How a body's label template is laid out by the overlooks each frame. The template's first child
// ("Lift") is raised above the body's point and holds the name's Text and, behind it, an optional
// backing Image ("Back") sized to the name; an optional second child ("Stem") is a thin Image
// from the point up to the name. Nothing here allocates.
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
  // The width of a text in font sizes, estimated from its characters (wide for CJK), so the
  // backing fits the name without a layout pass.
  static float EstimatedWidth(std::string_view utf8);
};

}  // namespace vel
