// AsteroidBelt: a seeded ring, shown in part.
#include "game/intro/AsteroidBelt.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Layout fills layout_ from the seed, SetAsteroidCount copies the first part of it into the
// ParticleSystem on the node, and onFrame turns the whole node. count_ stays -1 until the first
// SetAsteroidCount, so onCreate applies maxCount only when no caller has picked a count before it.
VEL_REGISTER_COMPONENT(AsteroidBelt, [](auto& f) {
  f.Add("maxCount", &AsteroidBelt::maxCount);
  f.Add("innerRadius", &AsteroidBelt::innerRadius);
  f.Add("outerRadius", &AsteroidBelt::outerRadius);
  f.Add("thickness", &AsteroidBelt::thickness);
  f.Add("size", &AsteroidBelt::size);
  f.Add("spinSpeed", &AsteroidBelt::spinSpeed);
  f.Add("color", &AsteroidBelt::color);
  f.Add("seed", &AsteroidBelt::seed);
});

void AsteroidBelt::onCreate() {
  Layout();
  if (count_ < 0) SetAsteroidCount(maxCount);
}

void AsteroidBelt::onFrame() {
  if (spinSpeed != 0) GetNode()->Rotate({0, spinSpeed * Time::DeltaTime(), 0});
}

void AsteroidBelt::Layout() {
  layout_.clear();
  layout_.reserve(static_cast<size_t>(std::max(0, maxCount)));
  // Each asteroid takes five draws in a fixed order: angle, radius, height, size, shade. Adding or
  // moving a draw changes the ring that a given seed produces.
  std::minstd_rand rnd(seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int i = 0; i < maxCount; ++i) {
    ParticleSystem::Particle p;
    float a = u(rnd) * 6.2831853f;
    // The square root keeps the points from crowding the inner edge: with radii 4 and 7, a draw of
    // 0.25 gives 4 + 3 * 0.5 = 5.5, not 4.75.
    float r = innerRadius + (outerRadius - innerRadius) * std::sqrt(u(rnd));
    p.position = {std::cos(a) * r, (u(rnd) - 0.5f) * thickness, std::sin(a) * r};
    p.lifetime = 1e9f;
    p.size = size * (0.5f + u(rnd));
    float shade = 0.55f + 0.45f * u(rnd);
    p.color = {color.r * shade, color.g * shade, color.b * shade, color.a};
    layout_.push_back(p);
  }
}

void AsteroidBelt::SetAsteroidCount(int count) {
  count = std::clamp(count, 0, maxCount);
  if (count == count_) return;
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps) ps = GetNode()->AddComponent<ParticleSystem>();
  // layout_ is still empty when a caller gets here before onCreate, and has the wrong length after
  // maxCount changed; rebuilding it keeps the index below in range.
  if (layout_.size() != static_cast<size_t>(std::max(0, maxCount))) Layout();
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->maxParticles = maxCount;
  // Grow or shrink from the end, so the asteroids that stay keep their places.
  if (count < ps->ParticleCount() || count_ < 0) ps->Clear();
  // After a clear this refills from index 0; growing from 3000 to 3100 adds just layout_[3000] to
  // layout_[3099].
  for (int i = ps->ParticleCount(); i < count; ++i)
    ps->AddParticle(layout_[static_cast<size_t>(i)]);
  count_ = count;
}

}  // namespace vel
