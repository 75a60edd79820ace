// The main gesture manager: touch 0 to down, move, up and tap events.
#include "game/input/GlobalTouchManager.h"

#include "game/input/TouchTools.h"
#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Polls touch 0 through TouchTools each frame and raises at most one phase's events. Began takes
// precedence over moved, and moved over ended. At a touch end the up event goes out first, then
// IsDoubleClick picks the tap event and updates the window kept between ends, so it must run once
// per end.
VEL_REGISTER_COMPONENT(GlobalTouchManager, [](auto& f) {
  f.Add("_minTimeToClick", &GlobalTouchManager::_minTimeToClick);
  f.Add("_maxTimeToClick", &GlobalTouchManager::_maxTimeToClick);
  f.Add("selectedGO", &GlobalTouchManager::selectedGO);
  f.Add("minScale", &GlobalTouchManager::minScale);
  f.Add("maxScale", &GlobalTouchManager::maxScale);
  f.Add("scaleSpeed", &GlobalTouchManager::scaleSpeed);
});

void GlobalTouchManager::onCreate() { instance_ = this; }

void GlobalTouchManager::onTeardown() {
  // Clears the pointer only if it still names this manager; a newer one may have replaced it in
  // onCreate before this teardown.
  if (instance_.Get() == this) instance_ = nullptr;
}

void GlobalTouchManager::onDeactivate() { TouchUpEvent.Raise(); }

void GlobalTouchManager::onFrame() {
  if (!TouchTools::IsTouchValid()) return;
  if (TouchTools::IsTouchBegan()) {
    TouchDownEvent.Raise(TouchTools::GetTouchPosition());
  } else if (TouchTools::IsTouchMove()) {
    TouchMoveEvent.Raise(TouchTools::GetTouchDeltaPosition().Normalized());
  } else if (TouchTools::IsTouchEnd()) {
    TouchUpEvent.Raise();
    Vector3 at = TouchTools::GetTouchPosition();
    if (IsDoubleClick())
      DoubleTapEvent.Raise(at);
    else
      SingleTapEvent.Raise(at);
  }
}

bool GlobalTouchManager::IsDoubleClick() {
  float now = Time::GameTime();
  // A tap ending at 10.0 opens the window 10.05 to 10.6. An end at 10.3 completes a double tap;
  // one at 10.02 is single and moves the window to 10.07 to 10.62.
  if (_minCurrentTime <= now && now <= _maxCurrentTime) {
    _minCurrentTime = 0.0f;
    _maxCurrentTime = 0.0f;
    return true;
  }
  _minCurrentTime = now + _minTimeToClick;
  _maxCurrentTime = now + _maxTimeToClick;
  return false;
}

void GlobalTouchManager::DoModelScale() {
  TouchTools::ModelPinchFrame(selectedGO.Get(), oldTouch1, oldTouch2, minScale, maxScale,
                              scaleSpeed);
}

}  // namespace vel
