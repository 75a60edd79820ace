// Pinch zoom of an orthographic camera with a soft rebound at the limits.
#include "game/input/GlobalTouchManager3.h"

#include "game/input/TouchTools.h"
#include "platform/content.h"

namespace vel {

// Chooses between two steps each frame by the touch count: pinching with two or more fingers,
// easing back otherwise. Both change the selected camera's size in place, using formulas from
// TouchTools. The pinch measures finger spacing against the touches saved on the previous frame.
VEL_REGISTER_COMPONENT(GlobalTouchManager3, [](auto& f) {
  f.Add("selectedCam", &GlobalTouchManager3::selectedCam);
  f.Add("minScale", &GlobalTouchManager3::minScale);
  f.Add("maxScale", &GlobalTouchManager3::maxScale);
  f.Add("scaleSpeed", &GlobalTouchManager3::scaleSpeed);
});

void GlobalTouchManager3::onCreate() { instance_ = this; }

void GlobalTouchManager3::onTeardown() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void GlobalTouchManager3::onDeactivate() { TouchUpEvent.Raise(); }

void GlobalTouchManager3::onFrame() {
  if (Input::touchCount() < 2)
    RebounceScale();
  else
    DoModelScale();
}

void GlobalTouchManager3::DoModelScale() {
  if (Input::touchCount() < 2) return;
  Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
  // A new second finger only records the starting spacing; otherwise the first step would use
  // touches left from an earlier pinch.
  if (t1.phase == TouchPhase::Began) {
    oldTouch2 = t1;
    oldTouch1 = t0;
    return;
  }
  if (t1.phase == TouchPhase::Ended) return;
  // Each pinch step replaces the limits set in content, and RebounceScale then eases towards these
  // values.
  minScale = TouchTools::kCameraMinSize;
  maxScale = TouchTools::kCameraMaxSize;
  if (Camera* cam = selectedCam.Get()) {
    float oldDistance = Vector2::Distance(oldTouch1.position, oldTouch2.position);
    float newDistance = Vector2::Distance(t0.position, t1.position);
    // At size 8 and speed 0.4, spreading from 200 to 250 pixels aims for 7.5 and moves to 7.8.
    cam->orthographicSize =
        TouchTools::PinchCameraSize(cam->orthographicSize, oldDistance, newDistance, scaleSpeed);
  }
  oldTouch1 = t0;
  oldTouch2 = t1;
}

void GlobalTouchManager3::RebounceScale() {
  if (Camera* cam = selectedCam.Get())
    cam->orthographicSize =
        TouchTools::ReboundCameraSize(cam->orthographicSize, minScale, maxScale, scaleSpeed);
}

}  // namespace vel
