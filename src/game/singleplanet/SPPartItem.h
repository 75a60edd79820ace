// One row of the single-planet parts list: the part's name, grade out of its maximum with a bar,
// what it produces, and its upgrade button with the price at the panel number (white when the
// wallet holds it, red when not, "Completed" at the maximum).
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SPGameController;

class SPPartItem : public Component {
  VEL_COMPONENT(SPPartItem)
 public:
  int index = -1;
  Ref<Text> nameText, gradeText, productText, priceText, doneText;
  Ref<Image> gradeProgress;
  Ref<Button> upgradeBtn;

  // Shows part `partIndex` and sends the button's clicks to `roster`.
  void Bind(int partIndex, SPGameController* roster);
  void Refresh();

 private:
  Ref<SPGameController> roster_;
  bool wired_ = false;
};

}  // namespace vel
