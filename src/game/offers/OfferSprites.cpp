// The flying gifts' pictures (see OfferSprites.h): per-pixel shapes with smooth edges.
#include "game/offers/OfferSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vel {

namespace offersprites {

// Draws the gift pictures by computing each pixel's colour from a Look, a small set of colours and
// sizes. Make maps a resource path to a Look, Draw walks the pixels, and Shade layers head, glow
// and tail for one of them. Colours stay as floats with straight alpha until Draw turns them into
// bytes. The result depends only on the path, since even the noise is a fixed hash of its
// coordinates.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

float Sat(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; e0 and e1 must differ, as their
// difference is the divisor.
float SmoothOffer(float e0, float e1, float x) {
  float t = Sat((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// `top` over `under`, both with straight alpha.
Rgba Over(Rgba top, Rgba under) {
  float a = top.a + under.a * (1 - top.a);
  // Two fully transparent layers would otherwise divide by zero in mix.
  if (a <= 0) return {};
  // Each colour counts by its visible share: a top of alpha 0.5 over an opaque layer gives half of
  // each.
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// A cheap deterministic value noise for the rock's surface.
float Hash(int x, int y) {
  // Unsigned arithmetic makes the wrap-around well defined, also for negative coordinates.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits, scaled to 0..1 with both ends included.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float Noise(float x, float y) {
  // floor, not a plain cast, keeps the fraction within 0..1 for negative input: -0.3 gives cell -1
  // and fraction 0.7.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
  float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  // Blends the four cell corners; at u = v = 1 the terms cancel down to d, so neighbouring cells
  // meet without a seam.
  return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

// Make fills this by position, so a change in the order of the fields must be carried into its
// three lists.
struct Look {
  // core and rim colour the head; tailNear blends into tailFar along the tail and also colours the
  // glow.
  Rgba core, rim, tailNear, tailFar;
  float headR;       // head radius in pixels
  float tailWidth;   // half width of the tail at the head
  float tailLength;  // in pixels from the head's centre
  bool crystal;      // a faceted crystal in place of a rock
};

Rgba Shade(const Look& k, float x, float y) {
  const float cx = 84, cy = OfferSprites::kHeight * 0.5f;
  float dx = x - cx, dy = y - cy;
  // Tail: widest at the head, tapering and fading to the right, with a soft edge.
  Rgba tail{};
  // The tail starts half a radius left of the centre, so its blunt end lies hidden under the head.
  if (dx > -k.headR * 0.5f) {
    float t = Sat(dx / k.tailLength);
    // The half width shrinks to 15% at the far end, for example from 30 to 4.5 pixels.
    float half = k.tailWidth * (1 - t * 0.85f);
    float across = std::fabs(dy) / std::max(half, 1.0f);
    // The noise varies far more slowly along x than along y, which stretches its spots into
    // streaks along the tail.
    float streak = 0.75f + 0.25f * Noise(x * 0.04f, y * 0.35f);
    // Solid up to 55% of the half width and gone at its edge; the squared fade leaves a quarter of
    // the strength halfway along.
    float a = (1 - SmoothOffer(0.55f, 1.0f, across)) * (1 - t) * (1 - t) * streak;
    tail = {k.tailNear.r + (k.tailFar.r - k.tailNear.r) * t,
            k.tailNear.g + (k.tailFar.g - k.tailNear.g) * t,
            k.tailNear.b + (k.tailFar.b - k.tailNear.b) * t, Sat(a)};
  }
  float d = std::sqrt(dx * dx + dy * dy);
  // Glow around the head, faded out before the picture's edges.
  float border = std::min(std::min(x, static_cast<float>(OfferSprites::kWidth) - x),
                          std::min(y, static_cast<float>(OfferSprites::kHeight) - y));
  // The last factor takes the glow to zero over the outer 24 pixels, so it is not cut off in a
  // visible line.
  Rgba glow{k.tailNear.r, k.tailNear.g, k.tailNear.b,
            Sat(std::exp(-std::pow(d / (k.headR * 1.45f), 2.0f)) * 0.75f) *
                SmoothOffer(0.0f, 24.0f, border)};
  // Head: a lit disc (or a hexagonal crystal) with a rim and surface detail.
  float edge;
  if (k.crystal) {
    float ang = std::atan2(dy, dx), sector = 3.14159265f / 3;
    // Folds the angle into -30..30 degrees around the middle of its sixth. The added full turn
    // keeps the input of fmod positive, as atan2 goes down to -180 degrees.
    float local = std::fmod(ang + 3.14159265f * 2, sector) - sector * 0.5f;
    // Corners lie at headR and the middle of a side at headR * cos(30 degrees), so a radius of 36
    // gives sides about 31.2 from the centre.
    edge = d * std::cos(local) / std::cos(sector * 0.5f) - k.headR;
  } else {
    // The noise moves the outline by up to 4% of the radius either way, so the rock is not a
    // perfect circle.
    edge = d - k.headR * (1 + 0.08f * (Noise(std::atan2(dy, dx) * 3 + 10, 1) - 0.5f));
  }
  // edge is a signed distance, negative inside; coverage falls from 1 to 0 over the one pixel
  // around the outline.
  float cover = Sat(0.5f - edge);
  Rgba head{};
  if (cover > 0) {
    float lx = -0.5f, ly = -0.6f;  // light from the top left
    // Height of a half sphere over this pixel. The max keeps the root valid where the outline
    // reaches beyond headR.
    float nz = std::sqrt(std::max(0.0f, 1 - (d * d) / (k.headR * k.headR)));
    float lit = Sat(0.55f + 0.6f * ((dx / k.headR) * lx + (dy / k.headR) * ly) + 0.35f * nz);
    float detail;
    if (k.crystal) {
      // Flat facets: one brightness per sixth, a bright table in the middle.
      int facet = static_cast<int>((std::atan2(dy, dx) + 3.14159265f) / (3.14159265f / 3));
      // Hashing the facet number gives the whole facet one brightness, between 0.8 and 1.25.
      detail = d < k.headR * 0.45f ? 1.35f : 0.8f + 0.45f * Hash(facet, 7);
    } else {
      detail = 0.85f + 0.45f * Noise(x * 0.12f, y * 0.12f);
    }
    // Pure core colour up to 55% of the radius, then a blend into the rim colour.
    float rimT = SmoothOffer(k.headR * 0.55f, k.headR, d);
    Rgba base{k.core.r + (k.rim.r - k.core.r) * rimT, k.core.g + (k.rim.g - k.core.g) * rimT,
              k.core.b + (k.rim.b - k.core.b) * rimT, 1};
    float s = lit * detail;
    head = {Sat(base.r * s), Sat(base.g * s), Sat(base.b * s), cover};
  }
  return Over(head, Over(glow, tail));
}

std::shared_ptr<Picture> Draw(const std::string& path, const Look& k) {
  const int w = OfferSprites::kWidth, h = OfferSprites::kHeight;
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples the pixel's centre, hence the half-pixel offset.
      Rgba c = Shade(k, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      // Sat comes before the scaling, so the rounded value lies in 0..255 and cannot wrap in the
      // byte.
      px[i] = static_cast<std::uint8_t>(std::lround(Sat(c.r) * 255));
      px[i + 1] = static_cast<std::uint8_t>(std::lround(Sat(c.g) * 255));
      px[i + 2] = static_cast<std::uint8_t>(std::lround(Sat(c.b) * 255));
      px[i + 3] = static_cast<std::uint8_t>(std::lround(Sat(c.a) * 255));
    }
  return std::make_shared<Picture>(path, w, h, std::move(px));
}

// Initialising this constant registers the generator. A null from Make stays null through the
// cast.
const int kOfferSpritesRegistered = Resources::RegisterGenerator(
    OfferSprites::kPattern, AssetKind::Picture, [](const std::string& path) {
      return std::static_pointer_cast<Asset>(OfferSprites::Make(path));
    });

}  // namespace offersprites

std::shared_ptr<Picture> OfferSprites::Make(const std::string& path) {
  (void)offersprites::kOfferSpritesRegistered;
  constexpr std::string_view kPrefix = "Sprites/Offers/";
  // With position 0, rfind tests only the start of the path.
  if (path.rfind(kPrefix, 0) != 0) return nullptr;
  // A view into `path`, valid only while that string lives. The name must match in full, so
  // "Meteor2" yields null.
  std::string_view name = std::string_view(path).substr(kPrefix.size());
  if (name == "Meteor")
    return offersprites::Draw(path, {{0.95f, 0.62f, 0.35f, 1},
                                     {0.55f, 0.30f, 0.18f, 1},
                                     {1.0f, 0.72f, 0.25f, 1},
                                     {1.0f, 0.30f, 0.32f, 1},
                                     34,
                                     30,
                                     300,
                                     false});
  if (name == "Comet")
    return offersprites::Draw(path, {{1.0f, 1.0f, 1.0f, 1},
                                     {0.62f, 0.86f, 1.0f, 1},
                                     {0.50f, 0.85f, 1.0f, 1},
                                     {0.55f, 0.45f, 1.0f, 1},
                                     28,
                                     40,
                                     300,
                                     false});
  if (name == "Aerolite")
    return offersprites::Draw(path, {{0.85f, 0.98f, 1.0f, 1},
                                     {0.45f, 0.75f, 1.0f, 1},
                                     {0.70f, 0.53f, 1.0f, 1},
                                     {0.50f, 0.89f, 1.0f, 1},
                                     36,
                                     24,
                                     200,
                                     true});
  return nullptr;
}

}  // namespace vel
