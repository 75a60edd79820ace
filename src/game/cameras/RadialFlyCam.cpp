// A mouse-and-keys fly camera held within a radius.
#include "game/cameras/RadialFlyCam.h"

#include "platform/content.h"
#include "platform/input.h"
#include "platform/time.h"

namespace vel {

// Each frame turns the node by the mouse axes, moves it along the heading that results, and then
// pulls it back inside the allowed circle.
VEL_REGISTER_COMPONENT(RadialFlyCam, [](auto& f) {
  f.Add("sensitivity", &RadialFlyCam::sensitivity);
  f.Add("speed", &RadialFlyCam::speed);
  f.Add("maxRadius", &RadialFlyCam::maxRadius);
});

void RadialFlyCam::onFrame() {
  float dt = Time::DeltaTime();
  Node* cam = GetNode();
  rotationX += Input::GetAxis("Mouse X") * sensitivity * dt;
  rotationY = Mathf::Clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivity * dt, -90.0f, 90.0f);
  cam->SetLocalRotation(Quaternion::AngleAxis(rotationX, Vector3::Up()) *
                        Quaternion::AngleAxis(rotationY, Vector3::Left()));
  Vector3 forward = cam->Forward();
  Vector3 flat{forward.x, 0, forward.z};
  // Looking straight up or down leaves almost no horizontal part, so the previous heading is kept.
  if (flat.SqrMagnitude() > 1e-8f) facing = flat.Normalized();
  Vector3 p = cam->Position();
  p += facing * (speed * Input::GetAxis("Vertical") * dt);
  p += cam->Right() * (speed * Input::GetAxis("Horizontal") * dt);
  Hposition = {p.x, p.z};
  float r = Hposition.Magnitude();
  if (r > maxRadius) {
    // Scaling both parts keeps the bearing from the origin: 40 out with a maxRadius of 30 shrinks
    // each by 0.75. Hposition.y holds world z.
    Hposition = Hposition * (maxRadius / r);
    p.x = Hposition.x;
    p.z = Hposition.y;
  }
  cam->SetPosition(p);
}

}  // namespace vel
