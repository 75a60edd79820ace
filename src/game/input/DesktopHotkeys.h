// The main screen's keyboard on the desktop: Space taps the sky, 1/2/3 pick x1/x10/x100, U
// upgrades the body in view, Tab (Shift+Tab) and the arrow keys move between bodies, Esc closes
// the top pop-up or leaves the telescope, M switches the sound, F1 or ? shows the list of keys.
// While a pop-up with buttons (the list of keys too) is open, only Esc, M and F1 act: it is modal,
// as it is to a finger. The game has no text field, so no key is ever typed into one. On a phone
// the back key arrives as Esc and does the same.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class MyControlScript;
class ShopListView;
class GameDataManager;

class DesktopHotkeys : public Component {
  VEL_COMPONENT(DesktopHotkeys)
 public:
  static constexpr const char* kHelpView = "Views/Main/HotkeysView";

  Ref<Node> canvas;                                    // pop-ups open as its children
  Ref<Node> mainView, bottomContainer, telescopeView;  // the screen's own parts
  Ref<Button> telescopeBackBtn;
  Ref<Button> x1Btn, x10Btn, xMaxBtn;
  Ref<MyControlScript> playArea;
  Ref<ShopListView> upgradeList;
  Ref<GameDataManager> gameDataManager;
  Ref<Node> mainCameraScript;  // the main camera's director (IMainCamera)

  void onFrame() override;

  // The pop-up on top: the last active child of the canvas, other than the screen's own parts,
  // that has a button a player could press (a flight of coins is not one). Null when none.
  Node* TopPopup() const;
  // Presses the top pop-up's close (or back, cancel, no) button; false when it has none.
  bool CloseTopPopup();
  void ToggleHelp();
  void StepBody(int step);
  void ToggleSound();

 private:
  Ref<Node> help_;
};

}  // namespace vel
