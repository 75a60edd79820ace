// The ring-and-tunnel jump: tells its children "OnSpawned", runs its emitters at the jump's
// speed, opens the rings after the rings' start delay, then carries an object (and the moving
// emitter) from the start point to the end point while growing (isIn) or shrinking it.
// Started on start with playOnStart, or by Init; "OnRingsScale" and "OnWarpScale" messages
// (animation events) switch the two phases too.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class WarpJumpEffect : public Component {
  VEL_COMPONENT(WarpJumpEffect)
 public:
  bool isIn = false;
  Ref<ParticleSystem> warpRings;
  Ref<ParticleSystem> warpMoveing;
  Vector3 warpRangeScale{1, 1, 1.2f};
  Ref<Node> ShipPos;  // the carried object
  float ShipJumpSpeed = 1;
  Vector3 ShipJumpStartPoint{0, 0, -10};
  Vector3 ShipJumpEndPoint{0, 0, 30};
  bool playOnStart = false;
  bool isRings = false;
  bool isWarping = false;

  void Init(Node* ship, float speed);
  void OnRingsScale();
  void OnWarpScale();

  void onStart() override;
  void onFrame() override;
  void onMessage(std::string_view message) override;

 private:
  Routine Phases(float speed);
};

}  // namespace vel
