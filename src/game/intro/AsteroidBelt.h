// A ring of asteroids whose count can be set at any time: the belt of the big bang's dust
// cloud. Drawn as points by the particle system on the same node; the ring's layout is made
// once from a seed for the largest count, and a smaller count shows the first ones of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class AsteroidBelt : public Component {
  VEL_COMPONENT(AsteroidBelt)
 public:
  int maxCount = 7500;
  float innerRadius = 4;
  float outerRadius = 7;
  float thickness = 0.4f;
  float size = 0.06f;
  float spinSpeed = 6;  // degrees per second about the local y axis
  Color color{0.85f, 0.72f, 0.6f, 0.9f};
  std::uint32_t seed = 5;

  // Shows `count` asteroids (clamped to 0..maxCount).
  void SetAsteroidCount(int count);
  int AsteroidCount() const { return count_; }

  AsteroidBelt() = default;
  // A copy lays out its own ring.
  AsteroidBelt(const AsteroidBelt& o)
      : Component(o),
        maxCount(o.maxCount),
        innerRadius(o.innerRadius),
        outerRadius(o.outerRadius),
        thickness(o.thickness),
        size(o.size),
        spinSpeed(o.spinSpeed),
        color(o.color),
        seed(o.seed) {}
  void onCreate() override;
  void onFrame() override;

 private:
  void Layout();
  std::vector<ParticleSystem::Particle> layout_;
  int count_ = -1;
};

}  // namespace vel
