// One row of the upgrade list, on the row template's root: finds the row's parts by their child
// paths once, and sends its button's click (upgrade) and its ad button's click (unlock by video)
// to the list with the row's index.
//
// Child order of the row template matters to the list's drawing: the first four children are
// what a locked row shows (the second of them is the lock picture), and the last two are the
// tutorial glow and hand.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ShopListView;

class ShopListViewHolder : public Component {
  VEL_COMPONENT(ShopListViewHolder)
 public:
  int index = -1;  // the planet this row shows
  Ref<Button> mainBtn;
  Ref<Text> gradeNumText;    // "ProgressBg/GradeText"
  Ref<Image> gradeProgress;  // "ProgressBg/ProgressValue"
  Ref<Text> productNumText;  // "ContentText"
  Ref<Image> avatarImage;    // "Icon"
  Ref<Text> nameText;        // "NameText"
  Ref<Text> upgradeText;     // "AtomView/UpMoneyText"
  Ref<Image> upgradeImage;   // "AtomView/UpMoneyText/AtomImg"
  Ref<Node> lockImg;         // "LockImg"
  Ref<Text> layerNumText;    // "ProgressBg/LayerBg/LayerNumText"
  Ref<Node> glowImgGo;       // "GlowImg"
  Ref<Node> handImgGo;       // "HandImg"
  Ref<Button> adsUnlockBtn;  // "AdsLockBtn"
  Ref<Image> uiEffect;       // the picture's greyscale (grey 1, own colours 0)
  int shownCoverIndex = -1;  // the planet whose picture and name the row holds

  // Finds the parts (each missing one is logged with its path) and wires the buttons to `list`.
  void CollectViews(ShopListView* list);
  // True when every part was found.
  bool IsComplete() const;

  // Shows the first `count` children and hides the rest.
  void ShowOnlyFirst(int count);
  // Shows every child but the last `count`.
  void ShowAllButLast(int count);

 private:
  Ref<ShopListView> list_;
};

}  // namespace vel
