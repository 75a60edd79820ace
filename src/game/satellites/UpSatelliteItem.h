// One row of the satellite screen, on the row template's root: the satellite's picture, name,
// boost and the state of its buy button (locked with the planet that opens it, 30 diamonds, or
// completed). The row draws the screen's record at `id`; the screen owns the records.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class UpSatelliteView;

class UpSatelliteItem : public Component {
  VEL_COMPONENT(UpSatelliteItem)
 public:
  Ref<Button> satelliteBtn;
  Ref<Image> iconImage, progressImage;
  Ref<Node> lockImage, diamondImg;  // the lock and diamond marks (icons of the icon font)
  Ref<Text> nameText, gainText, progressText, lockText, diamondText, doneText;
  int unLockPlaneIndex = 0;
  int id = -1;
  Ref<UpSatelliteView> upSatelliteView;

  void onStart() override;
  // Draws the screen's record `id`; marks it available when the unlocked planets allow it.
  void UpdateUIData();
  void GetSateBtnClick();

 private:
  static void SetShown(Component* part, bool shown);
  static void SetShown(Node* part, bool shown);
  bool wired_ = false;
};

}  // namespace vel
