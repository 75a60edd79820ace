// WarpJumpEffect: rings, then the moving tunnel.
#include "game/galaxy/WarpJumpEffect.h"

#include <vector>

#include "game/galaxy/WarpJumpTunnel.h"
#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Plays a jump in two phases held in the flags isRings and isWarping. Init resets the flags,
// places the moving emitter and the carried node, passes the speed to emitters and tunnels and
// starts Phases, which sets the flags on a timer; messages can set them as well. onFrame reads
// them and moves warpMoveing, and the carried node copies that emitter's position and scale.
VEL_REGISTER_COMPONENT(WarpJumpEffect, [](auto& f) {
  f.Add("isIn", &WarpJumpEffect::isIn);
  f.Add("warpRings", &WarpJumpEffect::warpRings);
  f.Add("warpMoveing", &WarpJumpEffect::warpMoveing);
  f.Add("warpRangeScale", &WarpJumpEffect::warpRangeScale);
  f.Add("ShipPos", &WarpJumpEffect::ShipPos);
  f.Add("ShipJumpSpeed", &WarpJumpEffect::ShipJumpSpeed);
  f.Add("ShipJumpStartPoint", &WarpJumpEffect::ShipJumpStartPoint);
  f.Add("ShipJumpEndPoint", &WarpJumpEffect::ShipJumpEndPoint);
  f.Add("playOnStart", &WarpJumpEffect::playOnStart);
});

void WarpJumpEffect::onStart() {
  if (playOnStart) Init(ShipPos.Get(), 1);
}

void WarpJumpEffect::Init(Node* ship, float speed) {
  // Phases divides by speed, so zero or less becomes 1.
  if (speed <= 0) speed = 1;
  BroadcastMessage(GetNode(), "OnSpawned");
  isRings = false;
  isWarping = false;
  ShipPos = ship;
  if (ParticleSystem* moving = warpMoveing.Get()) {
    moving->GetNode()->SetLocalPosition(ShipJumpStartPoint);
    if (ship) ship->SetPosition(moving->GetNode()->Position());
  }
  std::vector<ParticleSystem*> emitters;
  GetNode()->GetComponentsInChildren(emitters, true);
  for (ParticleSystem* e : emitters) e->simulationSpeed = speed;
  std::vector<WarpJumpTunnel*> tunnels;
  GetNode()->GetComponentsInChildren(tunnels, true);
  for (WarpJumpTunnel* t : tunnels) t->Init(speed);
  // A Phases left from an earlier Init would switch the flags in the middle of this jump.
  StopAllRoutines();
  StartRoutine(Phases(speed));
}

Routine WarpJumpEffect::Phases(float speed) {
  float rings = warpRings ? warpRings->startDelay : 0;
  float moving = warpMoveing ? warpMoveing->startDelay : 0;
  co_await Wait(rings / speed);
  isRings = true;
  // This wait covers just the rest: with delays of 1 s and 3 s at speed 2, the rings open at 0.5 s
  // and the tunnel moves at 0.5 + 1 = 1.5 s.
  co_await Wait((moving - rings) / speed);
  isRings = false;
  isWarping = true;
}

void WarpJumpEffect::OnRingsScale() { isRings = true; }

void WarpJumpEffect::OnWarpScale() {
  isRings = false;
  isWarping = true;
}

void WarpJumpEffect::onMessage(std::string_view message) {
  if (message == "OnRingsScale") OnRingsScale();
  if (message == "OnWarpScale") OnWarpScale();
}

void WarpJumpEffect::onFrame() {
  ParticleSystem* moving = warpMoveing.Get();
  if (!moving) return;
  Node* m = moving->GetNode();
  Node* ship = ShipPos.Get();
  // One rate serves both position and scale, in units per second; the default path from z -10 to
  // 30 at ShipJumpSpeed 1 takes 40 s.
  const float step = Time::DeltaTime() * ShipJumpSpeed;
  if (isRings && !isIn) {
    m->SetLocalScale(Vector3::MoveTowards(m->LocalScale(), warpRangeScale, step));
    if (ship) ship->SetLocalScale(m->LocalScale());
  }
  if (isWarping) {
    m->SetLocalPosition(Vector3::MoveTowards(m->LocalPosition(), ShipJumpEndPoint, step));
    Vector3 to = isIn ? warpRangeScale : Vector3{};
    m->SetLocalScale(Vector3::MoveTowards(m->LocalScale(), to, step));
    if (ship) {
      ship->SetPosition(m->Position());
      ship->SetLocalScale(m->LocalScale());
    }
  }
}

}  // namespace vel
