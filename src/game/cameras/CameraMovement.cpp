// A camera that scrolls with the space background.
#include "game/cameras/CameraMovement.h"

#include "platform/content.h"
#include "platform/time.h"

namespace vel {

VEL_REGISTER_COMPONENT(CameraMovement,
                       [](auto& f) { f.Add("cameraSpeed", &CameraMovement::cameraSpeed); });

namespace {
bool Horizontal(SpaceScrollDirection d) {
  return d == SpaceScrollDirection::LeftToRight || d == SpaceScrollDirection::RightToLeft;
}
}  // namespace

void CameraMovement::onStart() {
  direction_ = Services::Get<ISpaceBackground>().GetScrollDirection();
  Vector3 p = GetNode()->Position();
  // A speed of 0 would never move; it starts from the beginning instead of dividing by it.
  float along = Horizontal(direction_) ? p.x : p.y;
  currentScrollPosition = cameraSpeed != 0.0f ? along / cameraSpeed : 0.0f;
}

void CameraMovement::onFrame() {
  float dt = Time::DeltaTime();
  currentScrollPosition += dt;
  bool forward = direction_ == SpaceScrollDirection::LeftToRight ||
                 direction_ == SpaceScrollDirection::DownToUp;
  float goal = (forward ? 1.0f : -1.0f) * cameraSpeed * currentScrollPosition;
  Vector3 p = GetNode()->Position();
  if (Horizontal(direction_))
    p.x = Mathf::Lerp(p.x, goal, dt);
  else
    p.y = Mathf::Lerp(p.y, goal, dt);
  GetNode()->SetPosition(p);
}

}  // namespace vel
