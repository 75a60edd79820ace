// WarpJumpTunnel: grow, fade in, fade out.
#include "game/galaxy/WarpJumpTunnel.h"

#include "platform/content.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/time.h"

namespace vel {

// Init resets the mesh and starts two timers that each flip grow, and onFrame turns that flag into
// scale and alpha changes, so each cycle has to begin with Init.
VEL_REGISTER_COMPONENT(WarpJumpTunnel, [](auto& f) {
  f.Add("StartDelay", &WarpJumpTunnel::StartDelay);
  f.Add("FadeDelay", &WarpJumpTunnel::FadeDelay);
  f.Add("ScaleTo", &WarpJumpTunnel::ScaleTo);
  f.Add("ScaleTime", &WarpJumpTunnel::ScaleTime);
  f.Add("ColorTime", &WarpJumpTunnel::ColorTime);
  f.Add("ColorFadeTime", &WarpJumpTunnel::ColorFadeTime);
  f.Add("RotationSpeed", &WarpJumpTunnel::RotationSpeed);
});

void WarpJumpTunnel::SetAlpha(float a) {
  alpha = a;
  if (auto* r = GetComponent<MeshRenderer>()) r->OwnMaterial().SetFloat("_Alpha", a);
}

void WarpJumpTunnel::Init(float jumpSpeed) {
  speed = jumpSpeed > 0 ? jumpSpeed : 1;
  grow = false;
  SetAlpha(0);
  // A timer left from an earlier Init would flip grow once too often and swap growing and fading.
  // With the default delays at speed 2, grow turns true after 0.1 s and false after 0.6 s.
  StopAllRoutines();
  StartRoutine(Toggle(StartDelay / speed));
  StartRoutine(Toggle(FadeDelay / speed));
  GetNode()->SetLocalScale({1, 1, 1});
  GetNode()->Rotate({0, 0, static_cast<float>(Random::Range(-360, 360))});
}

Routine WarpJumpTunnel::Toggle(float delay) {
  co_await Wait(delay);
  grow = !grow;
}

void WarpJumpTunnel::onFrame() {
  const float dt = Time::DeltaTime();
  Node* n = GetNode();
  n->Rotate({0, 0, RotationSpeed * speed * dt});
  if (grow) {
    n->SetLocalScale(Vector3::MoveTowards(n->LocalScale(), ScaleTo, dt * ScaleTime * speed));
    // Each frame covers a share of what is left: at 0.05 s and speed 1 that is 4 * 0.05 = 0.2, so
    // alpha goes 0, 0.2, 0.36 and on toward 1.
    SetAlpha(Mathf::Lerp(alpha, 1, dt * ColorTime * speed));
  } else {
    SetAlpha(Mathf::Lerp(alpha, 0, dt * ColorFadeTime * speed));
  }
}

}  // namespace vel
