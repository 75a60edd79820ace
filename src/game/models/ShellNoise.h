// Deterministic 3D value noise for the generated bodies: the same point and seed always give the
// same value on every machine (integer hashing, no library random source), so a model, its
// texture and its picture agree and a path always yields the same model.
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace vel {

class ShellNoise {
 public:
  // Smooth value noise in 0..1.
  static float Value(Vector3 p, std::uint32_t seed);
  // Sum of `octaves` layers of value noise, each twice the frequency and half the weight of the
  // one before; in 0..1.
  static float Fbm(Vector3 p, std::uint32_t seed, int octaves = 4);
  // A hash of an integer triple and seed, in 0..1.
  static float Hash(int x, int y, int z, std::uint32_t seed);
};

}  // namespace vel
