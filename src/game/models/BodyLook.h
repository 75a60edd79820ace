// How one body of one galaxy looks: its kind of surface (a star, bare rock, oceans and clouds,
// thick clouds, banded gas, ice), its size, its palette, its noise seed and whether its last
// layer is a ring. The model generator, the whole-model textures and the body pictures all paint
// from this one description, so the list shows the body the player builds.
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace vel {

struct BodyLook {
  enum class Kind { Star, Rocky, Ocean, Cloudy, Gas, Ice };
  Kind kind = Kind::Rocky;
  float radius = 1.0f;                                               // outer radius in scene units
  Color a = Color::White(), b = Color::White(), c = Color::White();  // base, second, accent
  Color glow = Color::White();  // the glow of the first grades (and a star's fire)
  std::uint32_t seed = 1;
  float frequency = 2.5f;  // noise scale on the unit sphere
  bool ring = false;       // the last layer is a ring about the equator
  bool caps = false;       // white polar caps on the surface
  int layers = 3;          // layers of pieces (the piece table's length - 1)

  bool IsStar() const { return kind == Kind::Star; }
  // Layers that are shells (a ringed body's last layer is its ring).
  int ShellLayers() const { return ring && layers > 1 ? layers - 1 : layers; }
  // Radius of the shell of layer `layer` (1-based); inner layers are smaller.
  float ShellRadius(int layer) const;
  // Inner and outer radius of the ring, and its tilt in degrees about the x axis.
  float RingInner() const { return radius * 1.35f; }
  float RingOuter() const { return radius * 2.25f; }
  static constexpr float kRingTilt = 18.0f;

  // The body of slot `slot` in galaxy `galaxy` (1..6); `part` 0, 1, 2 picks model A, B, C of the
  // twin and triple suns. Any slot outside a galaxy's roster gets a plain grey rock.
  static BodyLook For(int galaxy, int slot, int part = 0);
};

}  // namespace vel
