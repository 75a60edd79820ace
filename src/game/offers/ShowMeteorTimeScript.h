// Sends a gift across the main screen from time to time: a meteor, a comet or an aerolite flies
// in 24 s from beyond the top right corner to beyond the left edge below the middle; a tap opens
// its gift pop-up ("Views/Main/GiftMeteorView") and hides it while its flight runs on unseen.
// A gift may fly when the pacing clock's meteor counter has run out (20 s after the screen
// starts, then 60 s after each flight ends); the check runs at once and every 2 s.
//
// The flight is worked out in canvas units from the canvas's size when it starts, so it crosses
// the screen the same way at every window size.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace vel {

class ShowMeteorTimeScript : public Component {
  VEL_COMPONENT(ShowMeteorTimeScript)
 public:
  static constexpr float kFlightSeconds = 24.0f;
  static constexpr float kCheckSeconds = 2.0f;
  static const char* ButtonPath(int kind);

  Ref<Node> canvas;    // the root canvas: parent of the pop-up, and its size
  Ref<Node> mainView;  // parent of the flying gift (fills the canvas)
  Ref<Button> adsMeteorBtn;
  Ref<Node> MeteorAds;  // the last pop-up made
  Vector3 starPos{}, endPos{};
  int showStar = 0;
  bool isShowMeteorBtn = false;
  RoutineHandle checkCoro;

  void onStart() override;
  void OnMeteorClick();
  void ShowMeteor();
  void ResetIsAds();
  // Starts a flight of `kind` now (what the checker does when a gift is due).
  bool Launch(int kind);

 private:
  Routine CheckMeteor();
  void PlaceFlight();
  Tween flight_;
};

}  // namespace vel
