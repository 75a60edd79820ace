// The touch-0 queries every gesture reader shares, and the pinch formulas of the gesture
// managers as pure functions (a model's scale, an orthographic camera's size and its rebound).
// Only touch 0 is read; "valid" means it exists and its finger is not over a UI widget.
#pragma once

#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class TouchTools {
 public:
  static bool IsTouchValid();
  static bool IsTouchBegan();
  static bool IsTouchMove();
  // Ended or Canceled.
  static bool IsTouchEnd();
  // (x, y, 0) in screen pixels.
  static Vector3 GetTouchPosition();
  static Vector3 GetTouchDeltaPosition();

  // One frame of a model pinch: the scale moves toward current + (newDistance - oldDistance) /
  // 100 on each axis, clamped to [minScale, maxScale], by the fraction `speed`; unchanged when
  // some axis of that candidate is not above minScale.
  static Vector3 PinchModelScale(Vector3 current, float oldDistance, float newDistance,
                                 float minScale, float maxScale, float speed);

  // One frame of two-finger pinch scaling of `model`, keeping the previous frame's touches in
  // `old1` and `old2` (the model pinch of the gesture managers). Needs two touches.
  static void ModelPinchFrame(Node* model, Touch& old1, Touch& old2, float minScale, float maxScale,
                              float speed);

  // Limits of a pinched orthographic camera: the size may overshoot [4, 12] to these while the
  // fingers are down, and eases back once they lift.
  static constexpr float kCameraMinSize = 4.0f;
  static constexpr float kCameraMaxSize = 12.0f;
  static constexpr float kCameraFloor = 3.6f;
  static constexpr float kCameraCeiling = 13.333334f;
  // One frame of a camera pinch: spreading the fingers makes the size smaller (zooms in).
  static float PinchCameraSize(float size, float oldDistance, float newDistance, float speed);
  // One frame of easing back into [minSize, maxSize] with no pinch.
  static float ReboundCameraSize(float size, float minSize, float maxSize, float speed);
};

}  // namespace vel
