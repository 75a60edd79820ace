// Field of view by screen shape.
#include "game/cameras/CameraViewAdapter.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/device.h"

namespace vel {

// Chooses a camera's field of view from three configured values by screen width over height.
VEL_REGISTER_COMPONENT(CameraViewAdapter, [](auto& f) {
  f.Add("iPhoneView", &CameraViewAdapter::iPhoneView);
  f.Add("iPadView", &CameraViewAdapter::iPadView);
  f.Add("iPhoneXView", &CameraViewAdapter::iPhoneXView);
});

float CameraViewAdapter::ViewFor(float r, float current) const {
  // 1920 x 1080 gives 1.7778 and so iPhoneView. The three bands do not overlap, so their order is
  // free; a ratio of 2.0 fits none and returns current.
  if (std::fabs(r - 1.7778f) <= 0.1f) return iPhoneView;
  if (std::fabs(r - 1.33f) <= 0.1f) return iPadView;
  if (std::fabs(r - 2.165f) <= 0.1f) return iPhoneXView;
  return current;
}

void CameraViewAdapter::onCreate() {
  Camera* cam = GetComponent<Camera>();
  Vector2 screen = Device::Current().ScreenSize();
  // Without a positive height the ratio below could not be formed.
  if (!cam || screen.y <= 0) return;
  cam->fieldOfView = ViewFor(screen.x / screen.y, cam->fieldOfView);
}

}  // namespace vel
