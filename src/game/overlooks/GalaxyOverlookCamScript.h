// Labels over the galaxies of a galaxy map: every active child of `planetsParent` gets a copy of
// `labelTemplate` (children "Name" and "Arrow") under `indicatorParent`, placed over it on screen
// and lifted and sized by its distance (OverlookLayout::GalaxyLabel). A label shows only for the
// first galaxy and for galaxies the player has taken above 80 % (from the stored progress record);
// a label that comes back into the label area applies that rule to all labels again. Taps do
// nothing here. Bodies are weak links; a destroyed one's label is dropped.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/overlooks/OverlookLayout.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class GalaxyOverlookCamScript : public Component {
  VEL_COMPONENT(GalaxyOverlookCamScript)
 public:
  Ref<Camera> camera;  // this node's when unset
  Ref<Node> indicatorParent;
  std::string labelTemplate = "Views/Overlook/GalaxyLabel";
  Ref<Node> planetsParent;
  std::array<int, OverlookLayout::kGalaxyCount> percentArray{};

  std::vector<Ref<Node>> targetList;
  std::vector<Ref<Node>> indicatorList;
  std::vector<Ref<Text>> nameTextList;

  void InitAllData();
  void ClearAllData();
  void SingleTap(Vector3 /*screen*/) {}
  void UpdateTargetIconPosition();
  // Shows the labels the completion rule allows and hides the others.
  void ApplyVisibility();

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onTeardown() override;

 private:
  std::shared_ptr<NodeTemplate> template_;
  bool templateLogged_ = false;
};

}  // namespace vel
