// Labels over the galaxies of the galaxy map: every active child of `planetsParent` (named by the
// term of its galaxy's name) gets a copy of `labelTemplate` (children "Name" and "Arrow", and an
// optional "Back" before "Name" kept under it) under `indicatorParent`, placed over it on screen
// and lifted and sized by its distance (OverlookLayout::GalaxyLabel). A label shows only for the
// first galaxy and for galaxies the player has taken above 80 % (from the stored progress record),
// and only while it is inside the label area. Taps do nothing here (the labels' life:
// OverlookCamBase).
#pragma once

#include <array>
#include <vector>

#include "game/overlooks/OverlookCamBase.h"
#include "game/overlooks/OverlookLayout.h"

namespace vel {

class GalaxyOverlookCamScript : public OverlookCamBase {
  VEL_COMPONENT(GalaxyOverlookCamScript)
 public:
  GalaxyOverlookCamScript() : OverlookCamBase("Views/Overlook/GalaxyLabel") {}

  std::array<int, OverlookLayout::kGalaxyCount> percentArray{};

  void InitAllData() override;
  void ClearAllData() override;
  // Shows the labels the completion rule allows and hides the others.
  void ApplyVisibility();

 protected:
  void PlaceLabel(size_t i, Node& label, Vector3 viewport, float distance) override;
  void LabelDropped(size_t i) override;

 private:
  std::vector<Ref<Node>> arrows_;  // each label's "Arrow", same order
  std::vector<Ref<Node>> backs_;   // each label's "Back" (a backing under the name), if it has one
};

}  // namespace vel
