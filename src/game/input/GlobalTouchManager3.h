// The camera-zoom gesture manager: a two-finger pinch changes the orthographic size of
// `selectedCam` (spreading zooms in). While the fingers are down the size may overshoot the
// limits [4, 12] to 3.6 or 13.333334; with fewer than two touches it eases back by 40 % of the
// gap a frame. It ignores whether fingers are over widgets and raises no events from its frame
// hook; deactivating raises its touch-up once.
#pragma once

#include "game/input/GestureEvent.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace vel {

class GlobalTouchManager3 : public Component {
  VEL_COMPONENT(GlobalTouchManager3)
 public:
  inline static GestureEvent<> TouchDownEvent;
  inline static GestureEvent<> TouchUpEvent;

  Ref<Camera> selectedCam;  // an orthographic camera
  Touch oldTouch1, oldTouch2;
  float minScale = 4.0f;
  float maxScale = 12.0f;
  float scaleSpeed = 0.4f;

  static GlobalTouchManager3* GetInstance() { return instance_.Get(); }
  // One frame of camera pinch (two touches down).
  void DoModelScale();
  // One frame of easing the size back within [minScale, maxScale].
  void RebounceScale();

  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onTeardown() override;

 private:
  inline static Ref<GlobalTouchManager3> instance_;
};

}  // namespace vel
