// Surface patterns by kind: granulated stars, cratered rock, oceans with land and clouds, swirled
// cloud decks, banded giants with a storm, hazy ice giants; inner layers as molten core and mantle.
#include "game/models/BodyPainter.h"

#include <algorithm>
#include <cmath>

#include "game/models/ShellNoise.h"

namespace vel {

namespace {

// Computes the colours of a body from its look and a direction from its centre. ColorAt mixes the
// inner layers itself and hands the outermost shell to Surface; ShellTexture and BodyPicture both
// sample it, so a change there shows in textures and pictures alike. RingColorAt plays the same
// part for the ring. Patterns are read from noise at points on the sphere, not from longitude and
// latitude, so they meet without a seam, and the seed in the look makes them repeatable.
Color Mix(Color x, Color y, float t) { return Color::Lerp(x, y, Mathf::Clamp01(t)); }
Color Scale(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a}; }
// The edges may be given in falling order, as BodyPicture does for the outer rim of the ring, but
// they must differ or this divides by zero.
float Smooth(float e0, float e1, float v) { return Mathf::SmoothStep01((v - e0) / (e1 - e0)); }

// The hot and deep ends of the noise mix in ColorAt: the core pair applies at depth 0, the mantle
// pair at depth 1.
const Color kCoreHot{1.0f, 0.78f, 0.30f, 1};
const Color kCoreDeep{0.93f, 0.30f, 0.06f, 1};
const Color kMantleHot{0.55f, 0.20f, 0.09f, 1};
const Color kMantleCold{0.27f, 0.15f, 0.11f, 1};

// Expects a unit direction. The different seed offsets keep a body's patterns independent, so
// clouds do not follow the coasts. The look's frequency shapes Rocky, Ocean, Gas and Ice; Star and
// Cloudy use fixed scales.
Color Surface(const BodyLook& L, Vector3 d) {
  float f = L.frequency;
  Vector3 p = d * f + Vector3{11.3f, 7.1f, 3.7f};
  switch (L.kind) {
    case BodyLook::Kind::Star: {
      float n = ShellNoise::Fbm(d * 6.0f, L.seed, 4);
      Color c = Mix(L.b, L.a, Smooth(0.3f, 0.7f, n));
      return Mix(c, L.c, Smooth(0.62f, 0.8f, n));
    }
    case BodyLook::Kind::Rocky: {
      float n = ShellNoise::Fbm(p, L.seed, 5);
      Color c = Mix(L.b, L.a, Smooth(0.3f, 0.72f, n));
      float crater = ShellNoise::Value(d * (f * 4.0f), L.seed + 17);
      c = Mix(c, L.c, Smooth(0.72f, 0.9f, crater) * 0.7f);
      float dust = ShellNoise::Fbm(d * (f * 0.7f) + Vector3{5, 1, 2}, L.seed + 5, 3);
      c = Mix(c, L.c, Smooth(0.55f, 0.8f, dust) * 0.35f);
      // The absolute height caps both poles: the white starts near 59 degrees of latitude and is
      // full near 68.
      if (L.caps) c = Mix(c, Color{0.95f, 0.95f, 0.97f, 1}, Smooth(0.86f, 0.93f, std::abs(d.y)));
      return c;
    }
    case BodyLook::Kind::Ocean: {
      float land = ShellNoise::Fbm(p, L.seed, 5);
      float depth = ShellNoise::Fbm(d * 5.0f, L.seed + 3, 3);
      Color sea = Mix(Scale(L.a, 0.7f), L.a, depth);
      float dry = ShellNoise::Fbm(d * 3.0f + Vector3{2, 9, 4}, L.seed + 9, 3);
      Color ground = Mix(L.b, L.c, Smooth(0.45f, 0.7f, dry));
      // The narrow step from 0.5 to 0.54 makes a sharp coast; a wider one would blur land into
      // sea.
      Color c = Mix(sea, ground, Smooth(0.5f, 0.54f, land));
      if (L.caps) c = Mix(c, Color{0.96f, 0.97f, 1.0f, 1}, Smooth(0.84f, 0.9f, std::abs(d.y)));
      // Clouds are mixed in last so that they lie over sea, land and caps.
      float cloud = ShellNoise::Fbm(d * 3.4f + Vector3{40, 1, 7}, L.seed + 31, 4);
      return Mix(c, Color{1, 1, 1, 1}, Smooth(0.55f, 0.7f, cloud) * 0.85f);
    }
    case BodyLook::Kind::Cloudy: {
      float warp = ShellNoise::Fbm(d * 2.0f, L.seed, 4);
      float swirl = 0.5f + 0.5f * std::sin((d.y * 3.0f + warp * 3.2f) * 3.0f);
      Color c = Mix(L.b, L.a, swirl);
      float n = ShellNoise::Fbm(d * 4.5f, L.seed + 7, 3);
      return Mix(c, L.c, Smooth(0.5f, 0.8f, n) * 0.6f);
    }
    case BodyLook::Kind::Gas: {
      float warp = ShellNoise::Fbm(d * 1.8f, L.seed, 4) - 0.5f;
      float y = d.y + warp * 0.18f;
      // One light and dark pair spans 4 / f in height, so a frequency of 8 gives four pairs from
      // pole to pole. The warp above bends them out of straight lines.
      float band = 0.5f + 0.5f * std::sin(y * f * Mathf::PI * 0.5f);
      float fine = 0.5f + 0.5f * std::sin(y * f * 2.7f * Mathf::PI * 0.5f + 1.3f);
      Color c = Mix(L.b, L.a, Smooth(0.25f, 0.75f, band));
      c = Mix(c, L.c, Smooth(0.6f, 0.95f, fine) * 0.55f);
      // One great storm south of the equator.
      Vector3 storm = Vector3{0.8f, -0.35f, 0.45f}.Normalized();
      // The dot product is the cosine of the angle to the storm's centre: full colour within about
      // 8 degrees, gone by about 13.
      float near = Vector3::Dot(d, storm);
      c = Mix(c, Mix(L.b, Color{0.75f, 0.3f, 0.2f, 1}, 0.4f), Smooth(0.975f, 0.99f, near));
      return c;
    }
    case BodyLook::Kind::Ice: {
      float n = ShellNoise::Fbm(d * 2.5f, L.seed, 4);
      float band = 0.5f + 0.5f * std::sin(d.y * f * 2.0f + n * 1.5f);
      // The base colour's share stays between 0.55 and 0.9, which keeps the bands faint.
      Color c = Mix(L.b, L.a, 0.55f + 0.35f * band);
      return Mix(c, L.c, Smooth(0.6f, 0.85f, n) * 0.4f);
    }
  }
  return L.a;
}

}  // namespace

Color BodyPainter::ColorAt(const BodyLook& look, int layer, Vector3 dir) {
  int shells = look.ShellLayers();
  // A ring layer lands here too: with 4 layers and a ring there are 3 shells, and both layer 3 and
  // layer 4 give the surface. BodyPicture relies on this when it passes look.layers.
  if (layer >= shells) return Surface(look, dir);
  // Runs from 0 at the core to 1 just under the surface: with 4 shells, layers 1, 2 and 3 get 0,
  // 0.5 and 1. With 2 shells the only inner layer is the core, and the test avoids a division by
  // zero.
  float depth = shells > 2 ? static_cast<float>(layer - 1) / static_cast<float>(shells - 2) : 0.0f;
  float n = ShellNoise::Fbm(dir * 3.5f, look.seed + 101u * static_cast<std::uint32_t>(layer), 4);
  if (look.IsStar()) {
    // A star's inner layers: from a deep red core to the colour of its surface.
    Color deep = Mix(Color{0.8f, 0.14f, 0.06f, 1}, look.b, depth);
    Color hot = Mix(Color{1.0f, 0.5f, 0.15f, 1}, look.a, depth);
    return Mix(deep, hot, Smooth(0.3f, 0.7f, n));
  }
  // Rock and ice bodies: a molten core, then mantles cooling outward, tinted by the surface.
  Color hot = Mix(kCoreHot, kMantleHot, depth);
  Color deep = Mix(kCoreDeep, kMantleCold, depth);
  Color c = Mix(deep, hot, Smooth(0.3f, 0.72f, n));
  if (look.kind == BodyLook::Kind::Gas || look.kind == BodyLook::Kind::Ice)
    c = Mix(c, Scale(look.b, 0.8f), 0.25f + 0.35f * depth);
  // Glowing veins in the core and the mantle just above it.
  float vein = std::abs(ShellNoise::Fbm(dir * 5.0f, look.seed + 55, 3) - 0.5f);
  // A vein is drawn where the noise passes close to 0.5, which traces thin lines. They are full at
  // the core and fade to a fifth at depth 1. The vein seed leaves out the layer, so veins line up
  // from one layer to the next.
  float glow = (1.0f - Smooth(0.0f, 0.035f, vein)) * (1.0f - depth * 0.8f);
  return Mix(c, Color{1.0f, 0.85f, 0.4f, 1}, glow);
}

Color BodyPainter::RingColorAt(const BodyLook& look, float t, float angle) {
  float lanes = ShellNoise::Fbm(Vector3{t * 14.0f, 0.5f, 0.5f}, look.seed + 77, 3);
  // The angle goes in as a point on a circle, so the grain joins up after a full turn. The lanes
  // above depend on `t` alone and so run as whole circles.
  float grain =
      ShellNoise::Value(Vector3{std::cos(angle) * 8, std::sin(angle) * 8, t * 30}, look.seed + 78);
  Color c = Mix(Scale(look.b, 0.8f), look.c, Smooth(0.3f, 0.7f, lanes));
  c = Mix(c, look.a, grain * 0.3f);
  // A dark gap a little outside the middle.
  return Mix(c, Scale(c, 0.35f), 1.0f - Smooth(0.0f, 0.04f, std::abs(t - 0.62f)));
}

// Samples pixel centres, so no pixel falls exactly on a pole. In a 4 x 2 texture, column 0 of row
// 0 has u 0.125 and v 0.75, which gives the direction (0.5, 0.71, 0.5) in the northern half.
Vector3 BodyPainter::TextureDirection(int column, int row, int width, int height) {
  float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
  float v = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
  float polar = v * Mathf::PI, az = u * 2.0f * Mathf::PI;
  return {std::sin(polar) * std::cos(az), -std::cos(polar), std::sin(polar) * std::sin(az)};
}

std::vector<std::uint8_t> BodyPainter::ShellTexture(const BodyLook& look, int layer, int width,
                                                    int height) {
  // Painted at half size and widened smoothly (wrapping round in longitude): a quarter of the
  // noise work, so a texture costs about 2 ms the first time a whole model is drawn.
  int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // Kept as float colours, so that rounding to bytes happens once, after the blend.
  std::vector<Color> half(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      half[static_cast<size_t>(row * w + col)] =
          ColorAt(look, layer, TextureDirection(col, row, w, h));
  std::vector<std::uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  size_t i = 0;
  for (int row = 0; row < height; ++row) {
    // Rows are clamped because nothing lies beyond a pole, while columns wrap.
    float fy = std::clamp((static_cast<float>(row) + 0.5f) * h / height - 0.5f, 0.0f,
                          static_cast<float>(h - 1));
    int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, h - 1);
    float ty = fy - static_cast<float>(y0);
    for (int col = 0; col < width; ++col) {
      float fx = (static_cast<float>(col) + 0.5f) * w / width - 0.5f;
      // At width 8 and w 4, column 0 gives -0.25, which becomes 3.75: a blend of column 3 and, by
      // three quarters, column 0. Without the wrap a line would show where the texture's sides
      // meet.
      if (fx < 0) fx += static_cast<float>(w);
      int x0 = static_cast<int>(fx) % w, x1 = (x0 + 1) % w;
      float tx = fx - std::floor(fx);
      auto at = [&](int x, int y) { return half[static_cast<size_t>(y * w + x)]; };
      Color c = Color::Lerp(Color::Lerp(at(x0, y0), at(x1, y0), tx),
                            Color::Lerp(at(x0, y1), at(x1, y1), tx), ty);
      px[i++] = Color::ToByte(c.r);
      px[i++] = Color::ToByte(c.g);
      px[i++] = Color::ToByte(c.b);
      px[i++] = 255;
    }
  }
  return px;
}

// Each pixel is layered from back to front: star glow, far half of the ring, disc, near half of
// the ring. Positions are in body radii with y upward, so the disc is the unit circle whatever the
// look's radius. `extent` is the distance from the centre to a side of the picture: 2.25 for a
// ringed body, which gives a disc radius of about 57 pixels at size 256.
std::vector<std::uint8_t> BodyPainter::BodyPicture(const BodyLook& look, int size) {
  std::vector<std::uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  // The disc fills the picture, or leaves room for the ring or the glow.
  float extent = look.ring ? look.RingOuter() / look.radius : (look.IsStar() ? 1.35f : 1.04f);
  float half = static_cast<float>(size) * 0.5f;
  Vector3 light = Vector3{-0.55f, 0.6f, -0.58f}.Normalized();  // from the upper left, front
  // The body turned a little so it is seen from slightly above, as the camera sees it.
  Quaternion view = Quaternion::Euler(15, 30, 0);
  float tilt = BodyLook::kRingTilt * Mathf::Deg2Rad;
  auto put = [&](size_t at, Color c, float alpha) {
    // Over what is there (the ring behind the disc is drawn first).
    float under = px[at + 3] / 255.0f;
    float outA = alpha + under * (1 - alpha);
    // Nothing is drawn and nothing lies beneath; going on would divide by zero. The stored colour
    // is not multiplied by alpha, hence that division.
    if (outA <= 0) return;
    for (int k = 0; k < 3; ++k) {
      float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
      float dst = px[at + static_cast<size_t>(k)] / 255.0f;
      px[at + static_cast<size_t>(k)] =
          Color::ToByte((src * alpha + dst * under * (1 - alpha)) / outA);
    }
    px[at + 3] = Color::ToByte(outA);
  };
  auto ringAt = [&](float x, float y, bool front, size_t at) {
    if (!look.ring) return;
    // The ring plane seen tilted: y is squashed by sin(tilt + view).
    float squash = std::sin(tilt + 15 * Mathf::Deg2Rad);
    // Undoes the squash to get the true distance in the ring's plane: at 18 + 15 degrees the
    // factor is about 0.54, so the ring reaches about 1.23 radii up and down.
    float ry = y / squash;
    float r = std::sqrt(x * x + ry * ry);
    float t = (r - look.RingInner() / look.radius) /
              ((look.RingOuter() - look.RingInner()) / look.radius);
    if (t < 0 || t > 1) return;
    // The lower half of the picture is the near side of the ring, which passes in front of the
    // disc.
    bool isFront = ry < 0;
    if (isFront != front) return;
    Color c = BodyPainter::RingColorAt(look, t, std::atan2(ry, x));
    float edge = std::min(Smooth(0.0f, 0.04f, t), Smooth(1.0f, 0.96f, t));
    put(at, c, 0.9f * edge);
  };
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      size_t at =
          (static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4;
      float x = (static_cast<float>(col) + 0.5f - half) / half * extent;
      float y = (half - static_cast<float>(row) - 0.5f) / half * extent;
      float r2 = x * x + y * y;
      if (look.IsStar() && r2 > 1.0f) {
        float r = std::sqrt(r2);
        // The second factor brings the glow to zero at the picture's side; the exponential alone
        // would still be visible there and be cut off in a straight line.
        float g = std::exp(-(r - 1.0f) * 6.0f) * (1.0f - Smooth(extent * 0.85f, extent, r));
        put(at, look.glow, g * 0.85f);
      }
      ringAt(x, y, false, at);
      if (r2 <= 1.0f) {
        float z = -std::sqrt(1.0f - r2);  // toward the viewer (left-handed, viewer at -z)
        Vector3 n{x, y, z};
        // Only the pattern is turned. The shading below uses the unturned normal, so the light
        // stays at the upper left of the picture.
        Vector3 dir = view * n;
        Color c = ColorAt(look, look.layers, dir);
        if (!look.IsStar()) {
          float diffuse = std::max(0.0f, Vector3::Dot(n, light));
          // Leaves 0.18 on the dark side and can reach 1.13 facing the light, so the products are
          // clamped.
          float k = 0.18f + 0.95f * diffuse;
          c = {Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k), 1};
        } else {
          // A star takes no light; it only darkens from full at the centre to 0.75 at the rim,
          // which makes it look round.
          float limb = 0.75f + 0.25f * std::sqrt(1.0f - r2);
          c = {Mathf::Clamp01(c.r * limb), Mathf::Clamp01(c.g * limb), Mathf::Clamp01(c.b * limb),
               1};
        }
        // The distance to the rim in pixels, times 1.2, gives the opacity, so the outline is
        // softened over a little under one pixel at whatever size.
        float edge = Mathf::Clamp01((1.0f - std::sqrt(r2)) * half / extent * 1.2f);
        put(at, c, edge);
      }
      ringAt(x, y, true, at);
    }
  return px;
}

}  // namespace vel
