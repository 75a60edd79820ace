// Paints a body from its look: the colour of a layer at a direction from the body's centre, the
// colour of its ring, the equirectangular texture of a whole model and the picture the upgrade
// list, achievements and finish banner show. Pure functions of the look, so every piece, texture
// and picture of one body agree and are the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "game/models/BodyLook.h"
#include "platform/math.h"

namespace vel {

class BodyPainter {
 public:
  // Colour of layer `layer` (1 = core ... look.layers = surface) at unit direction `dir`.
  static Color ColorAt(const BodyLook& look, int layer, Vector3 dir);
  // Colour of the ring at `t` (0 inner edge .. 1 outer edge) and angle `angle` (radians).
  static Color RingColorAt(const BodyLook& look, float t, float angle);
  // Texture of the shell of `layer`: width x height RGBA, rows from the top (north) down,
  // columns by longitude as the engine's sphere mesh maps them.
  static std::vector<std::uint8_t> ShellTexture(const BodyLook& look, int layer, int width,
                                                int height);
  // The finished body as a picture: a lit disc (with its ring, a star with its glow) on a
  // transparent square of `size` pixels.
  static std::vector<std::uint8_t> BodyPicture(const BodyLook& look, int size);
  // The unit direction of texture pixel (column, row) of a width x height texture.
  static Vector3 TextureDirection(int column, int row, int width, int height);
};

}  // namespace vel
