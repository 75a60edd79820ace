// Touch-0 queries and pinch formulas shared by the gesture managers and the orbit camera.
#include "game/input/TouchTools.h"

namespace vel {

// Answers questions about touch 0 from the current input and computes pinch steps for models and
// cameras. The phase queries check the touch count themselves, while the two position getters do
// not, so callers test validity first. ModelPinchFrame keeps no state of its own: the caller owns
// the two saved touches and passes them in on each frame.
bool TouchTools::IsTouchValid() {
  return Input::touchCount() > 0 && !Input::IsPointerOverWidget(Input::GetTouch(0).fingerId);
}

bool TouchTools::IsTouchBegan() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool TouchTools::IsTouchMove() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved;
}

bool TouchTools::IsTouchEnd() {
  if (Input::touchCount() == 0) return false;
  TouchPhase p = Input::GetTouch(0).phase;
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

Vector3 TouchTools::GetTouchPosition() { return Vector3(Input::GetTouch(0).position); }

Vector3 TouchTools::GetTouchDeltaPosition() { return Vector3(Input::GetTouch(0).deltaPosition); }

Vector3 TouchTools::PinchModelScale(Vector3 current, float oldDistance, float newDistance,
                                    float minScale, float maxScale, float speed) {
  // A spacing change of 100 pixels is one unit of scale. Going from 100 to 150 at scale 1 aims for
  // 1.5, and speed 0.4 moves to 1.2.
  float step = (newDistance - oldDistance) / 100.0f;
  Vector3 candidate = current + Vector3{step, step, step};
  // One axis at or below the minimum cancels the whole step, so the axes keep their differences;
  // the clamp below then acts only at the maximum.
  if (candidate.x <= minScale || candidate.y <= minScale || candidate.z <= minScale) return current;
  Vector3 clamped{Mathf::Clamp(candidate.x, minScale, maxScale),
                  Mathf::Clamp(candidate.y, minScale, maxScale),
                  Mathf::Clamp(candidate.z, minScale, maxScale)};
  return Vector3::Lerp(current, clamped, speed);
}

void TouchTools::ModelPinchFrame(Node* model, Touch& old1, Touch& old2, float minScale,
                                 float maxScale, float speed) {
  if (Input::touchCount() < 2) return;
  Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
  if (t1.phase == TouchPhase::Began) {
    old2 = t1;
    old1 = t0;
    return;
  }
  if (t1.phase == TouchPhase::Ended) return;
  if (model) {
    float oldDistance = Vector2::Distance(old1.position, old2.position);
    float newDistance = Vector2::Distance(t0.position, t1.position);
    model->SetLocalScale(
        PinchModelScale(model->LocalScale(), oldDistance, newDistance, minScale, maxScale, speed));
  }
  // Saved even without a model, so the next step measures one frame's change, not the whole pinch.
  old1 = t0;
  old2 = t1;
}

float TouchTools::PinchCameraSize(float size, float oldDistance, float newDistance, float speed) {
  // The negative divisor makes spreading fingers shrink the view size, which zooms in.
  float target = size + (newDistance - oldDistance) / -100.0f;
  // A step reaching the floor is dropped, not shortened, so the clamp below matters only at the
  // ceiling.
  if (target <= kCameraFloor) return size;
  target = Mathf::Clamp(target, kCameraFloor, kCameraCeiling);
  return Mathf::Lerp(size, target, speed);
}

float TouchTools::ReboundCameraSize(float size, float minSize, float maxSize, float speed) {
  // Each call closes a fixed share of the gap: from 13 with limit 12 and speed 0.4, the size goes
  // to 12.6, then 12.36.
  if (size > maxSize) return Mathf::Lerp(size, maxSize, speed);
  if (size < minSize) return Mathf::Lerp(size, minSize, speed);
  return size;
}

}  // namespace vel
