// Value noise on an integer lattice with smooth interpolation.
#include "game/models/ShellNoise.h"

#include <cmath>

namespace vel {

// Builds smooth noise in three steps: Hash scrambles a lattice corner and seed with wrapping
// unsigned arithmetic, Value blends the eight corners around a point, and Fbm averages several
// rescaled layers of Value.
float ShellNoise::Hash(int x, int y, int z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h = (h << 11) | (h >> 21);
  h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the result runs from 0 to 1 inclusive.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ShellNoise::Value(Vector3 p, std::uint32_t seed) {
  // Floor, unlike a plain cast, keeps negative points in the right cell: -0.25 gives cell -1 and
  // fraction 0.75.
  float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  float tx = smooth(p.x - fx), ty = smooth(p.y - fy), tz = smooth(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float c[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) c[i][j][k] = Hash(x + i, y + j, z + k, seed);
  float x00 = lerp(c[0][0][0], c[1][0][0], tx), x10 = lerp(c[0][1][0], c[1][1][0], tx);
  float x01 = lerp(c[0][0][1], c[1][0][1], tx), x11 = lerp(c[0][1][1], c[1][1][1], tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

float ShellNoise::Fbm(Vector3 p, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Value(p, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
    total += weight;
    p = p * 2.03f;
    weight *= 0.5f;
  }
  // Dividing by the summed weights, 0.9375 for four octaves, restores the 0..1 range; zero octaves
  // give 0.
  return total > 0 ? sum / total : 0;
}

}  // namespace vel
