// SystemBtnItem: choosing a galaxy from the list.
#include "game/galaxy/SystemBtnItem.h"

#include <string>

#include "game/galaxy/GalaxySystemControl.h"
#include "game/progress/Constants.h"
#include "game/services/IAnalytics.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Turns a tap on a list entry into a scene load or a lock tip, both carried out by the
// GalaxySystemControl that onStart finds on "MainContainer". Lock and UnLock set isLock together
// with the entry's look, and ClickItemBtn reads that flag at each tap. onStart must have run
// first, since it also hooks ClickItemBtn to the button.
VEL_REGISTER_COMPONENT(SystemBtnItem, [](auto& f) {
  f.Add("systemImage", &SystemBtnItem::systemImage);
  f.Add("systemLVProgress", &SystemBtnItem::systemLVProgress);
  f.Add("systemProgressObject", &SystemBtnItem::systemProgressObject);
  f.Add("systemLvText", &SystemBtnItem::systemLvText);
  f.Add("systemNameText", &SystemBtnItem::systemNameText);
  f.Add("systemIndex", &SystemBtnItem::systemIndex);
  f.Add("lockObject", &SystemBtnItem::lockObject);
  f.Add("isLock", &SystemBtnItem::isLock);
});

// The control and the listener id are left out, so a copy looks up the control and adds its own
// listener in its own onStart.
SystemBtnItem::SystemBtnItem(const SystemBtnItem& o)
    : Component(o),
      systemImage(o.systemImage),
      systemLVProgress(o.systemLVProgress),
      systemProgressObject(o.systemProgressObject),
      systemLvText(o.systemLvText),
      systemNameText(o.systemNameText),
      systemIndex(o.systemIndex),
      lockObject(o.lockObject),
      isLock(o.isLock) {}

void SystemBtnItem::onStart() {
  if (Node* holder = SceneManager::Find("MainContainer"))
    galaxySystemControl = holder->GetComponent<GalaxySystemControl>();
  if (!galaxySystemControl) Log("SystemBtnItem: no GalaxySystemControl on 'MainContainer'");
  if (Button* button = GetComponent<Button>(); button && !listener_)
    listener_ = button->onClick.AddListener([this] { ClickItemBtn(); });
}

// Setting isLock alone changes how a tap is handled but not the look; this keeps both in step,
// with the progress hidden while the lock shows.
void SystemBtnItem::Lock() {
  isLock = true;
  if (lockObject) lockObject->SetActive(true);
  if (systemProgressObject) systemProgressObject->SetActive(false);
  if (systemImage) systemImage->grey = 1;
}

void SystemBtnItem::UnLock() {
  isLock = false;
  if (lockObject) lockObject->SetActive(false);
  if (systemProgressObject) systemProgressObject->SetActive(true);
  if (systemImage) systemImage->grey = 0;
}

void SystemBtnItem::ClickItemBtn() {
  if (systemIndex == 6) return;
  GalaxySystemControl* control = galaxySystemControl.Get();
  if (!control) return;
  // Once a flight into a galaxy has begun, the map no longer takes choices (a second tap would
  // start a second load, and change the galaxy and the first-play flag under the first).
  if (control->IsTransiting()) return;
  if (isLock) {
    control->ShowLockTips(systemIndex);
    return;
  }
  std::string scene = "MyGame";
  // While the first-play flag is set the galaxy opens through "MyLoading"; the flag is dropped
  // before the load so that later taps go to "MyGame".
  if (Constants::IsFirstPlay()) {
    Constants::NoFirstPlay();
    scene = "MyLoading";
  }
  control->LoadScene(scene, systemIndex);
  Services::Get<IAnalytics>().LogGalaxyItemClick(std::to_string(systemIndex));
  if (Button* button = GetComponent<Button>()) button->interactable = false;
}

}  // namespace vel
