// One entry of the galaxy list: picture, name, completion and lock of galaxy `systemIndex`. A
// click on an open galaxy enters it; on a locked one it shows the lock tip; galaxy 6 never
// reacts.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class GalaxySystemControl;

class SystemBtnItem : public Component {
  VEL_COMPONENT(SystemBtnItem)
 public:
  Ref<Image> systemImage;
  Ref<Image> systemLVProgress;  // fill 0..1
  Ref<Node> systemProgressObject;
  Ref<Text> systemLvText;
  Ref<Text> systemNameText;
  int systemIndex = 0;  // galaxy 1..6
  Ref<Node> lockObject;
  bool isLock = false;
  Ref<GalaxySystemControl> galaxySystemControl;  // found at start

  void onStart() override;
  void Lock();
  void UnLock();
  void ClickItemBtn();

  SystemBtnItem() = default;
  SystemBtnItem(const SystemBtnItem& o);

 private:
  int listener_ = 0;
};

}  // namespace vel
