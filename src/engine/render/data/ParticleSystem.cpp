// ParticleSystem: emission, motion and colour over life of a pool of particles (no allocation
// after the pool has reached its size).
#include <algorithm>

#include "platform/render.h"
#include "platform/time.h"

namespace vel {

namespace {
// Scales one generator step to lo..hi, both ends included. Each call advances the generator, so
// adding or reordering calls changes the effect a given seed produces.
float Uniform(std::minstd_rand& r, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(r() - std::minstd_rand::min()) /
                  static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Draws points in the cube until one falls in the unit ball, which about 52% do. Sixteen misses in
// a row are very rare and give the zero vector, so callers must handle a zero direction.
Vector3 InsideSphere(std::minstd_rand& r) {
  for (int i = 0; i < 16; ++i) {
    Vector3 p{Uniform(r, -1, 1), Uniform(r, -1, 1), Uniform(r, -1, 1)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
  return {};
}

// The world's downward pull `amount` in the space of `toWorld`: its linear part solved for
// (0, -amount, 0), the column of the 3x3 inverse it needs, not the whole 4x4 inverse of a node
// that moves every frame.
Vector3 FallInNodeSpace(const Matrix4x4& toWorld, float amount) {
  auto a = [&](int r, int c) { return toWorld.At(r, c); };
  float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
              a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
              a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  // A node flattened to zero scale on an axis has no inverse; its particles then get no fall.
  if (det == 0.0f) return {};
  // With a uniform scale of 2 and amount 1, det is 8 and k is -1/8, so y becomes 4 * -1/8 = -0.5:
  // half a local unit, which is one world unit.
  float k = -amount / det;
  return {-(a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1)) * k, (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k,
          -(a(0, 0) * a(2, 1) - a(0, 1) * a(2, 0)) * k};
}
}  // namespace

void ParticleSystem::onStart() {
  // Play may have run before this and seeded already; seeding again would repeat the random
  // numbers it used.
  if (!begun_) random_.seed(seed);
  begun_ = true;
  // playing_ stays true during a pause, so this test also keeps a system paused before its start
  // from being resumed by Play.
  if (playOnAwake && !playing_) Play();
  if (prewarm) {
    // Run one lifetime in steps so the field looks as if it had always been there.
    float span = startLifetime * (1.0f + lifetimeSpread);
    // The span is the longest life Spread can give: lifetime 2 with spread 0.5 runs about 3
    // seconds. A start delay and the duration are used up by these steps as well.
    for (float t = 0; t < span; t += 0.1f) Simulate(0.1f);
  }
}

void ParticleSystem::onFrame() { Simulate(Time::DeltaTime() * simulationSpeed); }

void ParticleSystem::Play() {
  if (!begun_) {
    random_.seed(seed);
    begun_ = true;
  }
  // Resuming keeps the elapsed time, the delay left and the emission debt; only a fresh start
  // resets them.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  delayLeft_ = startDelay;
  // With a delay, Simulate fires the burst once the delay has run out.
  if (delayLeft_ <= 0) Emit(burstCount);
}

void ParticleSystem::AddParticle(const Particle& p) {
  if (maxParticles <= 0 || ParticleCount() >= maxParticles) return;
  particles_.push_back(p);
}

// Without `clear` the living particles keep moving and ageing in Simulate until they expire; only
// emission ends.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

// A base of 4 with fraction 0.25 gives 3 to 5. A fraction of zero or less draws no random number.
float ParticleSystem::Spread(float base, float fraction) {
  if (fraction <= 0) return base;
  return base * (1.0f + fraction * Uniform(random_, -1, 1));
}

void ParticleSystem::SpawnOne() {
  if (maxParticles <= 0 || ParticleCount() >= maxParticles) return;
  // Reserves the pool once, at the first spawn. Above 100000 the vector grows by itself, so a huge
  // limit does not claim its memory up front.
  if (particles_.capacity() < static_cast<size_t>(maxParticles))
    particles_.reserve(static_cast<size_t>(std::min(maxParticles, 100000)));
  Particle p;
  Vector3 dir{0, 0, 1};
  switch (shape) {
    case Shape::Point: {
      Vector3 d = InsideSphere(random_);
      dir = d.SqrMagnitude() > 1e-6f ? d.Normalized() : Vector3{0, 0, 1};
      break;
    }
    case Shape::Sphere: {
      Vector3 d = InsideSphere(random_);
      p.position = d * shapeRadius;
      dir = d.SqrMagnitude() > 1e-6f ? d.Normalized() : Vector3{0, 0, 1};
      break;
    }
    case Shape::Cone: {
      float a = Uniform(random_, 0, 2 * Mathf::PI);
      // The square root spreads particles evenly over the disc's area; without it they would crowd
      // the axis. Position and direction share the angle `a`, so particles lean outwards from
      // where they start.
      float spread = std::tan(coneAngle * Mathf::Deg2Rad) * std::sqrt(Uniform(random_, 0, 1));
      float r = std::sqrt(Uniform(random_, 0, 1)) * shapeRadius;
      p.position = {std::cos(a) * r, std::sin(a) * r, 0};
      dir = Vector3{std::cos(a) * spread, std::sin(a) * spread, 1}.Normalized();
      break;
    }
    case Shape::Box:
      p.position =
          Vector3{Uniform(random_, -1, 1), Uniform(random_, -1, 1), Uniform(random_, -1, 1)} *
          shapeRadius;
      break;
  }
  p.velocity = dir * Spread(startSpeed, speedSpread);
  // A spread above 1 can turn the result negative, hence the lower bounds here and for the size.
  p.lifetime = std::max(0.01f, Spread(startLifetime, lifetimeSpread));
  p.size = std::max(0.0f, Spread(startSize, sizeSpread));
  // Converted once at birth, so world-space particles no longer follow the node when it moves.
  if (worldSpace && GetNode()) {
    p.position = GetNode()->TransformPoint(p.position);
    p.velocity = GetNode()->LocalToWorld().MultiplyVector(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_ || seconds <= 0) return;
  Vector3 fall{0, -gravity * seconds, 0};
  if (gravity != 0 && !worldSpace && GetNode())
    fall = FallInNodeSpace(GetNode()->LocalToWorld(), gravity * seconds);
  // Without gravity nothing falls, and the zero fall is not added to every particle.
  const bool falls = !(fall == Vector3{});
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put, so the moved one still gets its step.
      // This avoids shifting the pool but does not keep its order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (falls) p.velocity += fall;
    p.position += p.velocity * seconds;
    ++i;
  }
  // Tested only after the motion loop, so particles outlive a stopped or finished system.
  if (!playing_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    // Only the time past the delay counts for emission: 0.05 left and a step of 0.1 leaves 0.05.
    seconds = -delayLeft_;
    delayLeft_ = 0;
    Emit(burstCount);
  }
  if (looping || elapsed_ < duration) {
    // The fraction carries over, so slow rates still emit: rate 25 at steps of 0.1 gives 2.5,
    // spawning 2 and keeping 0.5, then 3 on the next step.
    emitDebt_ += emissionRate * seconds;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  elapsed_ += seconds;
  if (!looping && elapsed_ >= duration) playing_ = false;
}

// Keys must be in ascending time order. Times outside them take the end colours, and the result is
// multiplied by startColor per channel; with no keys it is startColor itself.
Color ParticleSystem::ColorAt(float t) const {
  Color g = Color::White();
  if (!colorOverLifetime.empty()) {
    const auto& k = colorOverLifetime;
    if (t <= k.front().time) {
      g = k.front().color;
    } else if (t >= k.back().time) {
      g = k.back().color;
    } else {
      for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
          float span = k[i].time - k[i - 1].time;
          // For keys at 0 and 0.5, t = 0.25 blends halfway.
          g = Color::Lerp(k[i - 1].color, k[i].color, span > 0 ? (t - k[i - 1].time) / span : 1);
          break;
        }
    }
  }
  return {startColor.r * g.r, startColor.g * g.g, startColor.b * g.b, startColor.a * g.a};
}

VEL_REGISTER_COMPONENT(ParticleSystem, [](auto& f) {
  f.Add("playOnAwake", &ParticleSystem::playOnAwake);
  f.Add("looping", &ParticleSystem::looping);
  f.Add("prewarm", &ParticleSystem::prewarm);
  f.Add("duration", &ParticleSystem::duration);
  f.Add("startDelay", &ParticleSystem::startDelay);
  f.Add("simulationSpeed", &ParticleSystem::simulationSpeed);
  f.Add("emissionRate", &ParticleSystem::emissionRate);
  f.Add("burstCount", &ParticleSystem::burstCount);
  f.Add("maxParticles", &ParticleSystem::maxParticles);
  f.Add("startLifetime", &ParticleSystem::startLifetime);
  f.Add("startSpeed", &ParticleSystem::startSpeed);
  f.Add("startSize", &ParticleSystem::startSize);
  f.Add("lifetimeSpread", &ParticleSystem::lifetimeSpread);
  f.Add("speedSpread", &ParticleSystem::speedSpread);
  f.Add("sizeSpread", &ParticleSystem::sizeSpread);
  f.Add("startColor", &ParticleSystem::startColor);
  f.Add("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  f.Add("endSizeScale", &ParticleSystem::endSizeScale);
  f.Add("streakLength", &ParticleSystem::streakLength);
  f.Add("gravity", &ParticleSystem::gravity);
  f.Add("shape", &ParticleSystem::shape);
  f.Add("shapeRadius", &ParticleSystem::shapeRadius);
  f.Add("coneAngle", &ParticleSystem::coneAngle);
  f.Add("worldSpace", &ParticleSystem::worldSpace);
  f.Add("additive", &ParticleSystem::additive);
  f.Add("seed", &ParticleSystem::seed);
  f.Add("material", &ParticleSystem::sharedMaterial);
});

}  // namespace vel
