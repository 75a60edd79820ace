// GalaxyModel: stars on logarithmic spiral arms around a bulge.
#include "game/galaxy/GalaxyModel.h"

#include <cmath>
#include <random>

#include "platform/content.h"
#include "platform/render.h"
#include "platform/time.h"

namespace vel {

// Fills a particle system by hand with stars that stand still, then turns the whole node, so the
// cost per frame is one rotation and no star is touched again. Build draws every value from one
// generator seeded with the seed field, so the order of the draws is part of the result: adding or
// moving one changes all the stars after it.
VEL_REGISTER_COMPONENT(GalaxyModel, [](auto& f) {
  f.Add("starCount", &GalaxyModel::starCount);
  f.Add("arms", &GalaxyModel::arms);
  f.Add("winding", &GalaxyModel::winding);
  f.Add("radius", &GalaxyModel::radius);
  f.Add("coreRadius", &GalaxyModel::coreRadius);
  f.Add("thickness", &GalaxyModel::thickness);
  f.Add("armSpread", &GalaxyModel::armSpread);
  f.Add("starSize", &GalaxyModel::starSize);
  f.Add("spinSpeed", &GalaxyModel::spinSpeed);
  f.Add("seed", &GalaxyModel::seed);
});

void GalaxyModel::onCreate() { Build(); }

void GalaxyModel::onFrame() {
  if (spinSpeed != 0) GetNode()->Rotate({0, spinSpeed * Time::DeltaTime(), 0});
}

void GalaxyModel::Build() {
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps) ps = GetNode()->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->Stop(true);
  ps->maxParticles = starCount;
  std::minstd_rand rnd(seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::normal_distribution<float> n(0.0f, 1.0f);
  const float tau = 6.2831853f;
  const int armCount = arms > 0 ? arms : 1;
  for (int i = 0; i < starCount; ++i) {
    ParticleSystem::Particle p;
    float r;
    float theta;
    const bool bulge = u(rnd) < 0.22f;
    if (bulge) {
      r = std::fabs(n(rnd)) * coreRadius * 0.8f;
      theta = u(rnd) * tau;
    } else {
      // Denser inside: an exponential disc.
      r = coreRadius + radius * -std::log(1.0f - 0.95f * u(rnd)) / 3.0f;
      int arm = static_cast<int>(u(rnd) * static_cast<float>(armCount)) % armCount;
      // An arm star has r of at least coreRadius, so the logarithm starts at 0. With the defaults,
      // r = 1.2 gives 2.4 x ln 2, about 1.66 radians of turn.
      theta = winding * std::log(r / coreRadius) + static_cast<float>(arm) * tau / armCount +
              n(rnd) * armSpread * (0.6f + r / radius);
    }
    const float height =
        n(rnd) * thickness * coreRadius * (bulge ? 1.6f : 1.0f) * std::exp(-r / radius);
    p.position = {std::cos(theta) * r, height, std::sin(theta) * r};
    p.velocity = {};
    // Long enough that no star runs out while the map is open.
    p.lifetime = 1e9f;
    const float t = std::fmin(1.0f, r / radius);
    // A bulge star skips this draw, because the && stops at its first operand.
    const float knot = !bulge && u(rnd) < 0.04f ? 1.0f : 0.0f;
    const float glow = 0.55f + 0.45f * u(rnd);
    Color warm{1.0f, 0.86f, 0.62f, 1}, cool{0.62f, 0.75f, 1.0f, 1}, pink{1.0f, 0.45f, 0.7f, 1};
    // The blend is fully cool from t = 1 / 2.2, about 0.45, which is r = 2.27 at radius 5.
    Color c = Color::Lerp(warm, cool, std::fmin(1.0f, t * 2.2f));
    if (knot > 0) c = pink;
    p.color = {c.r * glow, c.g * glow, c.b * glow, 0.5f + 0.5f * glow * (1.0f - 0.5f * t)};
    p.size = starSize * (bulge ? 1.3f : 1.0f) * (0.6f + 0.8f * u(rnd)) * (knot > 0 ? 2.2f : 1.0f);
    ps->AddParticle(p);
  }
}

}  // namespace vel
