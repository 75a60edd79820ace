// The reduced gesture manager: down and up only.
#include "game/input/GlobalTouchManager2.h"

#include "game/input/TouchTools.h"
#include "platform/content.h"

namespace vel {

// Polls touch 0 through TouchTools each frame and raises this class's own events, separate from
// those of GlobalTouchManager. Movement falls through both tests and raises nothing. The pinch
// keeps its previous touches in this object, so a caller must run DoModelScale on every frame of a
// pinch.
VEL_REGISTER_COMPONENT(GlobalTouchManager2, [](auto& f) {
  f.Add("_minTimeToClick", &GlobalTouchManager2::_minTimeToClick);
  f.Add("_maxTimeToClick", &GlobalTouchManager2::_maxTimeToClick);
  f.Add("selectedGO", &GlobalTouchManager2::selectedGO);
  f.Add("minScale", &GlobalTouchManager2::minScale);
  f.Add("maxScale", &GlobalTouchManager2::maxScale);
  f.Add("scaleSpeed", &GlobalTouchManager2::scaleSpeed);
});

void GlobalTouchManager2::onCreate() { instance_ = this; }

void GlobalTouchManager2::onTeardown() {
  // A later manager may already have taken the pointer, and it must stay registered.
  if (instance_.Get() == this) instance_ = nullptr;
}

void GlobalTouchManager2::onDeactivate() { TouchUpEvent.Raise(); }

void GlobalTouchManager2::onFrame() {
  if (!TouchTools::IsTouchValid()) return;
  if (TouchTools::IsTouchBegan())
    TouchDownEvent.Raise();
  else if (TouchTools::IsTouchEnd())
    TouchUpEvent.Raise();
}

void GlobalTouchManager2::DoModelScale() {
  TouchTools::ModelPinchFrame(selectedGO.Get(), oldTouch1, oldTouch2, minScale, maxScale,
                              scaleSpeed);
}

}  // namespace vel
