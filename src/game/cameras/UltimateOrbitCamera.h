// Keeps a camera on a sphere around a target and lets the player turn it with one finger (with
// momentum: a drag adds angular velocity that decays every frame; the tilt is limited) and zoom
// it with two. It can also turn by itself. It reads touches itself and raises its own
// class-wide down, move and up events; only the down needs the finger off UI widgets, so a drag
// that begins over a widget never turns the camera.
//
// Desktop extras: the arrow keys turn the camera as a drag does, and `autoRotateToggleKey`
// switches a player's automatic rotation (`playerAutoRotate`) that is kept apart from
// `autoRotateOn`, which the game reads as "a finished planet is being presented".
//
// While the component is disabled (the main camera disables it for every flight) no drag is
// held: disabling ends a drag in progress and raises touch-up, so a touch that began elsewhere
// cannot turn the camera once it is enabled again.
#pragma once

#include <string>

#include "game/input/GestureEvent.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace vel {

class UltimateOrbitCamera : public Component {
  VEL_COMPONENT(UltimateOrbitCamera)
 public:
  inline static GestureEvent<Vector3> TouchDownEvent;  // screen position
  inline static GestureEvent<> TouchUpEvent;
  inline static GestureEvent<Vector3> TouchMoveEvent;  // unit direction of the movement

  static constexpr const char* kNoTargetLine = "Orbit Cam - No Target Given";

  Ref<Node> target;
  float distance = 10.0f;
  float minDistance = 5.0f;
  float maxDistance = 25.0f;
  float initialAngleX = 0.0f;
  float initialAngleY = 0.0f;
  bool invertAxisX = false;
  bool invertAxisY = false;
  bool invertAxisZoom = false;
  float xSpeed = 1.0f;
  float ySpeed = 1.0f;
  float zoomSpeed = 5.0f;
  float dampeningX = 0.9f;
  float dampeningY = 0.9f;
  float smoothingZoom = 0.1f;
  bool limitY = true;
  float yMinLimit = -60.0f;
  float yMaxLimit = 60.0f;
  float yLimitOffset = 0.0f;
  bool limitX = false;
  float xMinLimit = -60.0f;
  float xMaxLimit = 60.0f;
  float xLimitOffset = 0.0f;
  bool autoRotateOn = false;
  bool autoRotateReverse = false;
  float autoRotateSpeed = 0.1f;
  bool SpinEnabled = false;
  bool spinUseAxis = false;
  KeyCode spinKey = KeyCode::LeftControl;
  std::string spinAxis;
  float maxSpinSpeed = 3.0f;
  bool mouseControl = true;
  bool clickToRotate = true;
  bool keyboardControl = false;
  bool cameraCollision = false;
  float collisionRadius = 0.25f;
  // Lifts the target above the middle of the view by this fraction of the distance (the main
  // scene keeps its body clear of the upgrade list); 0 centres it.
  float viewOffsetY = 0.0f;
  bool arrowKeysOrbit = true;
  KeyCode autoRotateToggleKey = KeyCode::R;
  bool playerAutoRotate = false;

  // Running state.
  float xVelocity = 0.0f;  // degrees per frame
  float yVelocity = 0.0f;
  float zoomVelocity = 0.0f;
  float targetDistance = 10.0f;
  float x = 0.0f;  // accumulated turn and tilt
  float y = 0.0f;
  float invertXValue = 1.0f;
  float invertYValue = 1.0f;
  float invertZoomValue = 1.0f;
  float autoRotateReverseValue = 1.0f;
  float pinchDist = 0.0f;
  bool isTouchDown = false;
  bool spinning = false;
  float spinSpeed = 0.0f;

  // Where the camera sits relative to the target, in its own axes, at distance `d`.
  Vector3 OrbitOffset(float d) const { return {0, -viewOffsetY * d, -d}; }

  // Takes the turn and tilt from the camera's rotation as it is now, so the limits apply to
  // the real angles after something else has turned the camera (a flight).
  void SyncAnglesFromRotation();

  void onStart() override;
  void onFrame() override;
  void onDeactivate() override;

 private:
  void RaiseTouchEvents();
  void Turn();
  void Zoom();
  bool warnedNoTarget_ = false;
};

}  // namespace vel
