// The orbit camera. Frame order: touch events, automatic rotation, drag and arrow keys, spin,
// turn and tilt (within their limits), pinch, zoom smoothing, obstacles, placement, decay.
#include "game/cameras/UltimateOrbitCamera.h"

#include "game/input/TouchTools.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace vel {

// Adds up angular velocity and applies it to the camera's rotation once a frame, then places the
// camera around the target at the smoothed distance. Drag, arrow keys and automatic rotation only
// add to xVelocity and yVelocity; Turn clips these to the limits and applies them, and the decay
// at the end leaves the momentum. x and y mirror the node's rotation for the limits, so code that
// turns the node by other means must call SyncAnglesFromRotation afterwards.
VEL_REGISTER_COMPONENT(UltimateOrbitCamera, [](auto& f) {
  using C = UltimateOrbitCamera;
  f.Add("target", &C::target);
  f.Add("distance", &C::distance);
  f.Add("minDistance", &C::minDistance);
  f.Add("maxDistance", &C::maxDistance);
  f.Add("initialAngleX", &C::initialAngleX);
  f.Add("initialAngleY", &C::initialAngleY);
  f.Add("invertAxisX", &C::invertAxisX);
  f.Add("invertAxisY", &C::invertAxisY);
  f.Add("invertAxisZoom", &C::invertAxisZoom);
  f.Add("xSpeed", &C::xSpeed);
  f.Add("ySpeed", &C::ySpeed);
  f.Add("zoomSpeed", &C::zoomSpeed);
  f.Add("dampeningX", &C::dampeningX);
  f.Add("dampeningY", &C::dampeningY);
  f.Add("smoothingZoom", &C::smoothingZoom);
  f.Add("limitY", &C::limitY);
  f.Add("yMinLimit", &C::yMinLimit);
  f.Add("yMaxLimit", &C::yMaxLimit);
  f.Add("yLimitOffset", &C::yLimitOffset);
  f.Add("limitX", &C::limitX);
  f.Add("xMinLimit", &C::xMinLimit);
  f.Add("xMaxLimit", &C::xMaxLimit);
  f.Add("xLimitOffset", &C::xLimitOffset);
  f.Add("autoRotateOn", &C::autoRotateOn);
  f.Add("autoRotateReverse", &C::autoRotateReverse);
  f.Add("autoRotateSpeed", &C::autoRotateSpeed);
  f.Add("SpinEnabled", &C::SpinEnabled);
  f.Add("spinUseAxis", &C::spinUseAxis);
  f.Add("spinKey", &C::spinKey);
  f.Add("spinAxis", &C::spinAxis);
  f.Add("maxSpinSpeed", &C::maxSpinSpeed);
  f.Add("mouseControl", &C::mouseControl);
  f.Add("clickToRotate", &C::clickToRotate);
  f.Add("keyboardControl", &C::keyboardControl);
  f.Add("cameraCollision", &C::cameraCollision);
  f.Add("collisionRadius", &C::collisionRadius);
  f.Add("viewOffsetY", &C::viewOffsetY);
  f.Add("arrowKeysOrbit", &C::arrowKeysOrbit);
  f.Add("autoRotateToggleKey", &C::autoRotateToggleKey);
  f.Add("playerAutoRotate", &C::playerAutoRotate);
});

namespace {

// The velocity that keeps `angle` + `velocity` within [lo, hi], landing on the crossed bound.
float LimitStep(float angle, float velocity, float lo, float hi) {
  // With bounds of -60 and 60, an angle of 58 and a velocity of 5 give 2, so the angle stops on
  // 60. An angle already outside, say 70 at rest, gives -10 and is brought back in one step.
  if (angle + velocity < lo) return lo - angle;
  if (angle + velocity > hi) return hi - angle;
  return velocity;
}

}  // namespace

void UltimateOrbitCamera::onStart() {
  // Without this, Zoom would ease the camera towards the default of 10. The signs below are taken
  // from the flags once, so a flag changed later has no effect by itself.
  targetDistance = distance;
  invertXValue = invertAxisX ? -1.0f : 1.0f;
  invertYValue = invertAxisY ? -1.0f : 1.0f;
  invertZoomValue = invertAxisZoom ? -1.0f : 1.0f;
  autoRotateReverseValue = autoRotateReverse ? -1.0f : 1.0f;
  x = initialAngleX;
  y = initialAngleY;
  GetNode()->Rotate({0, initialAngleX, 0}, true);
  GetNode()->Rotate({initialAngleY, 0, 0}, false);
}

void UltimateOrbitCamera::SyncAnglesFromRotation() {
  Vector3 e = GetNode()->Rotation().EulerAngles();
  // Brings 350 to -10: left as it is, it would lie far above a tilt limit of 60, and the next Turn
  // would swing the camera by -290.
  auto wrap = [](float a) { return a > 180.0f ? a - 360.0f : a; };
  x = wrap(e.y);
  y = wrap(e.x);
  xVelocity = yVelocity = 0.0f;
}

void UltimateOrbitCamera::onDeactivate() {
  // A distance kept from an old pinch would be measured against the next one and make the zoom
  // jump.
  pinchDist = 0.0f;
  if (!isTouchDown) return;
  isTouchDown = false;
  TouchUpEvent.Raise();
}

void UltimateOrbitCamera::RaiseTouchEvents() {
  if (TouchTools::IsTouchBegan() && TouchTools::IsTouchValid()) {
    isTouchDown = true;
    TouchDownEvent.Raise(TouchTools::GetTouchPosition());
  } else if (TouchTools::IsTouchMove()) {
    TouchMoveEvent.Raise(TouchTools::GetTouchDeltaPosition().Normalized());
  } else if (TouchTools::IsTouchEnd()) {
    isTouchDown = false;
    TouchUpEvent.Raise();
  }
}

void UltimateOrbitCamera::onFrame() {
  RaiseTouchEvents();
  if (Input::GetKeyDown(autoRotateToggleKey)) playerAutoRotate = !playerAutoRotate;

  Node* t = target.Get();
  if (!t) {
    if (!warnedNoTarget_) Log(kNoTargetLine);
    warnedNoTarget_ = true;
    return;
  }
  warnedNoTarget_ = false;

  float dt = Time::DeltaTime();
  // The decay makes this settle: at the default speed of 0.1 and dampening of 0.9 the turn levels
  // out at 0.1 / (1 - 0.9) = 1 degree a second.
  if (autoRotateOn || playerAutoRotate) xVelocity += dt * autoRotateSpeed * autoRotateReverseValue;

  // A drag (and the arrow keys) add velocity in the direction moved, whatever its length.
  Vector2 push;
  if (isTouchDown && Input::touchCount() == 1) {
    Vector2 d = Input::GetTouch(0).deltaPosition;
    if (d.Magnitude() >= 1.0f) push = d / d.Magnitude();
  }
  if (arrowKeysOrbit) {
    Vector2 keys{(Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
                     (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f),
                 (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) -
                     (Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f)};
    // Keys replace the drag's push instead of adding to it; right and up together give 0.71 on
    // each axis, so a diagonal is no faster.
    if (keys.Magnitude() > 0.0f) push = keys / keys.Magnitude();
  }
  xVelocity += dt * push.x * xSpeed * invertXValue * 5.0f;
  yVelocity -= dt * push.y * ySpeed * invertYValue * 5.0f;

  if (SpinEnabled && ((mouseControl && clickToRotate) || keyboardControl)) {
    bool spinInput = spinUseAxis ? Input::GetAxis(spinAxis) != 0.0f : Input::GetKey(spinKey);
    if (spinInput) {
      spinning = true;
      spinSpeed = std::min(xVelocity, maxSpinSpeed);
    }
    if (spinning) xVelocity = spinSpeed;
  }

  Turn();
  Zoom();

  if (cameraCollision) {
    Vector3 from = t->Position();
    Vector3 toward = GetNode()->Rotation() * Vector3{0, 0, -1};
    RaycastHit hit;
    // Only distance is shortened, not targetDistance, so once the way is clear Zoom eases the
    // camera back out. The cast needs the rotation that Turn has just applied.
    if (Physics::SphereCast(Ray(from, toward), collisionRadius, hit, distance))
      distance = hit.distance;
  }
  GetNode()->SetPosition(t->Position() + GetNode()->Rotation() * OrbitOffset(distance));

  if (!(SpinEnabled && spinning)) xVelocity *= dampeningX;
  yVelocity *= dampeningY;
  zoomVelocity = 0.0f;
}

void UltimateOrbitCamera::Turn() {
  // The clipped velocity replaces the stored one, so x grows by exactly what the node is turned,
  // and momentum into a limit is lost there.
  if (limitX)
    xVelocity = LimitStep(x, xVelocity, xMinLimit + xLimitOffset, xMaxLimit + xLimitOffset);
  x += xVelocity;
  GetNode()->Rotate({0, xVelocity, 0}, true);
  if (limitY)
    yVelocity = LimitStep(y, yVelocity, yMinLimit + yLimitOffset, yMaxLimit + yLimitOffset);
  y += yVelocity;
  GetNode()->Rotate({yVelocity, 0, 0}, false);
}

void UltimateOrbitCamera::Zoom() {
  if (Input::touchCount() == 2) {
    float now = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    // Spreading the fingers from 200 to 210 at the default zoomSpeed gives 5 * -10 * 0.1 = -5, so
    // the camera comes nearer. The first frame of a pinch has nothing to compare with and only
    // records the distance.
    if (pinchDist != 0.0f) targetDistance += zoomSpeed * (pinchDist - now) * 0.1f * invertZoomValue;
    pinchDist = now;
    targetDistance = Mathf::Clamp(targetDistance, minDistance, maxDistance);
  } else {
    pinchDist = 0.0f;
  }
  zoomVelocity =
      Mathf::Clamp(targetDistance + zoomVelocity, minDistance, maxDistance) - targetDistance;
  targetDistance += zoomVelocity;
  distance = Mathf::Lerp(distance, targetDistance, smoothingZoom);
}

}  // namespace vel
