// The black hole of the "MyTrivia" hub, built by code on its node at creation: a black event
// horizon, a hot accretion disc in the node's x-z plane (white at its inner edge through gold and
// orange to a dark red fringe, the side turning towards the viewer brighter), the lensed photon
// ring facing the camera and a soft halo. The disc turns about the node's up axis.
#pragma once

#include <memory>

#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class BlackHole : public Component {
  VEL_COMPONENT(BlackHole)
 public:
  float horizonRadius = 1.0f;
  float discInner = 1.45f;
  float discOuter = 4.2f;
  float spinSpeed = 14.0f;  // degrees per second of game time

  // The accretion disc: `rings` x `segments` quads between the radii in the x-z plane, with
  // vertex colours carrying the heat gradient and the beaming.
  static std::shared_ptr<Mesh> DiscMesh(float inner, float outer, int rings, int segments);
  // The thin ring of light around the horizon, in the x-y plane (for a billboard).
  static std::shared_ptr<Mesh> PhotonRingMesh(float inner, float outer, int segments);

  void onCreate() override;
  void onFrame() override;

 private:
  Ref<Node> disc_;
};

}  // namespace vel
