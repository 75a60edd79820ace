// The galaxy model of the map: a spiral disc of many stars drawn as points by the particle
// system on the same node (warm near the core, blue-white along the arms, a few pink knots),
// made once from a seed, turning slowly about its axis. The glowing core is scene content.
#pragma once

#include <cstdint>

#include "platform/scene.h"

namespace vel {

class GalaxyModel : public Component {
  VEL_COMPONENT(GalaxyModel)
 public:
  int starCount = 6000;
  int arms = 2;
  float winding = 2.4f;     // turns of an arm: angle = winding x ln(r / coreRadius)
  float radius = 5.0f;      // of the disc
  float coreRadius = 0.6f;  // the bulge
  float thickness = 0.12f;  // of the disc, as a fraction of the radius at the core
  float armSpread = 0.35f;  // radians of scatter around an arm
  float starSize = 0.05f;
  float spinSpeed = 2.0f;  // degrees per second about the local y axis
  std::uint32_t seed = 42;

  // Fills the particle system with the stars (again when called again).
  void Build();
  void onCreate() override;
  void onFrame() override;
};

}  // namespace vel
