// Smooth-edged interface shapes drawn into pictures on first use (see UiSprites.h for the list).
#include "game/hud/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vel {

namespace {

// What a shape gives each pixel: a grey level (tinted later) and a coverage.
struct Sample {
  float shade = 1;
  float alpha = 0;
};
using Shader = std::function<Sample(float x, float y)>;  // pixel centre, y down

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Signed distance to a rounded rectangle [x0, x1] x [y0, y1] with corner radius r.
float RoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  // Shrinking the half extents by r leaves an inner box; distance to that box minus r gives
  // straight sides and round corners. For Panel's outer edge at (0.5, 48), hx is 48 - 28 = 20, dx
  // is 27.5 and the result is -0.5, which Cover turns into full coverage.
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  float dx = std::max(std::fabs(x - cx) - hx, 0.0f), dy = std::max(std::fabs(y - cy) - hy, 0.0f);
  // Inside the inner box dx and dy are both 0, so this term supplies the negative depth to the
  // nearest side; without it every point there would return -r.
  float inside = std::min(std::max(std::fabs(x - cx) - hx, std::fabs(y - cy) - hy), 0.0f);
  return std::sqrt(dx * dx + dy * dy) + inside - r;
}

float Disc(float x, float y, float cx, float cy, float r) {
  return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}

// Coverage of a shape from its signed distance (one pixel of smoothing).
float Cover(float d) { return Clamp01(0.5f - d); }

// Distance to an ellipse's outline (first-order estimate, exact enough for a stroke).
float EllipseLine(float x, float y, float a, float b, float angle) {
  // The point is turned into the ellipse's own axes, so the formula below can treat the ellipse as
  // upright.
  float c = std::cos(angle), s = std::sin(angle);
  float u = x * c + y * s, v = -x * s + y * c;
  // f is 0 on the outline, but not in pixels; dividing by its gradient length converts it. With a
  // = 58 at u = 60, v = 0, f is 0.070 and g is 0.0357, giving about 1.97 for a true distance of 2.
  float f = (u * u) / (a * a) + (v * v) / (b * b) - 1;
  float gu = 2 * u / (a * a), gv = 2 * v / (b * b);
  float g = std::sqrt(gu * gu + gv * gv);
  // The gradient vanishes at the centre, so a huge distance is returned there instead of dividing
  // by zero.
  return g > 1e-6f ? std::fabs(f) / g : 1e6f;
}

// Runs the shader once per pixel, top row first, and packs the results as four bytes: grey three
// times, then coverage. Colour is not multiplied by coverage, so edge pixels keep their shade.
std::shared_ptr<Picture> Draw(const std::string& path, int w, int h, const Shader& shader) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampling at pixel centres makes an edge on a whole coordinate crisp: the pixels on either
      // side lie at -0.5 and 0.5, which Cover maps to 1 and 0.
      Sample s = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      auto grey = static_cast<std::uint8_t>(std::lround(Clamp01(s.shade) * 255.0f));
      auto a = static_cast<std::uint8_t>(std::lround(Clamp01(s.alpha) * 255.0f));
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = grey;
      px[i + 3] = a;
    }
  return std::make_shared<Picture>(path, w, h, std::move(px));
}

// A lit face: bright at the top, a little darker towards the bottom.
float Lit(float y, float top, float bottom) {
  return Mix(1.0f, 0.82f, Clamp01((y - top) / (bottom - top)));
}

std::shared_ptr<Picture> MakeNamed(const std::string& path, std::string_view name) {
  if (name == "Panel")
    return Draw(path, 96, 96, [](float x, float y) {
      // The inner corner radius is 28 - 3 = 25, matching the inset, so the rim keeps its width
      // round the corners.
      float outer = Cover(RoundRect(x, y, 0, 0, 96, 96, 28));
      float inner = Cover(RoundRect(x, y, 3, 3, 93, 93, 25));
      return Sample{Mix(1.0f, 0.84f, inner), outer};
    });
  if (name == "Button")
    return Draw(path, 96, 96, [](float x, float y) {
      float outer = Cover(RoundRect(x, y, 0, 0, 96, 96, 30));
      // The face ends 8 pixels above the bottom; below it the shade falls to 0.6, which forms the
      // lip, while outer alone decides coverage.
      float face = Cover(RoundRect(x, y, 0, 0, 96, 88, 30));
      return Sample{Mix(0.6f, Lit(y, 0, 88), face), outer};
    });
  if (name == "Pill")
    return Draw(path, 64, 64, [](float x, float y) {
      return Sample{1, Cover(RoundRect(x, y, 0, 0, 64, 64, 32))};
    });
  if (name == "Outline")
    return Draw(path, 96, 96, [](float x, float y) {
      float outer = Cover(RoundRect(x, y, 0, 0, 96, 96, 28));
      float inner = Cover(RoundRect(x, y, 4, 4, 92, 92, 24));
      return Sample{1, outer * (1 - inner)};
    });
  if (name == "BarFill")
    return Draw(path, 512, 40, [](float x, float y) {
      return Sample{Lit(y, 0, 40), Cover(RoundRect(x, y, 0, 0, 512, 40, 20))};
    });
  if (name == "Circle")
    return Draw(path, 128, 128, [](float x, float y) {
      return Sample{1, Cover(Disc(x, y, 64, 64, 63))};
    });
  if (name == "CircleButton")
    return Draw(path, 128, 128, [](float x, float y) {
      float outer = Cover(Disc(x, y, 64, 64, 63));
      // This smaller disc spans y 1 to 117 and meets the outer one at the top, so the darker lip
      // widens towards the bottom. Lit gets the same span.
      float face = Cover(Disc(x, y, 64, 59, 58));
      return Sample{Mix(0.6f, Lit(y, 1, 117), face), outer};
    });
  if (name == "Ring")
    return Draw(path, 128, 128, [](float x, float y) {
      return Sample{1, Cover(Disc(x, y, 64, 64, 63)) * (1 - Cover(Disc(x, y, 64, 64, 57)))};
    });
  if (name == "Glow")
    return Draw(path, 128, 128, [](float x, float y) {
      // With radius 0, Disc is the plain distance from the centre. The factor (1 - d) below brings
      // the glow to 0 at 64 pixels, where the exponential alone would still leave about 0.018.
      float d = Clamp01((Disc(x, y, 64, 64, 0)) / 64.0f);
      return Sample{1, std::exp(-d * d * 4.0f) * (1 - d)};
    });
  if (name == "Atom")
    return Draw(path, 128, 128, [](float x, float y) {
      float u = x - 64, v = y - 64;
      float a = Cover(Disc(x, y, 64, 64, 13));
      constexpr float kPi = 3.14159265f;
      // The orbits are turned by 0, 60 and 120 degrees. Taking the maximum keeps crossings from
      // adding up, and subtracting 3.5 from the distance makes each stroke 7 pixels wide.
      for (int k = 0; k < 3; ++k)
        a = std::max(a, Cover(EllipseLine(u, v, 58, 21, static_cast<float>(k) * kPi / 3) - 3.5f));
      return Sample{1, a};
    });
  if (name == "ShadeDown")
    return Draw(path, 8, 256, [](float, float y) { return Sample{1, 1 - y / 256.0f}; });
  if (name == "ShadeUp")
    return Draw(path, 8, 256, [](float, float y) { return Sample{1, y / 256.0f}; });
  return nullptr;
}

const int kUiSpritesRegistered = Resources::RegisterGenerator(
    UiSprites::kPattern, AssetKind::Picture,
    [](const std::string& path) { return std::static_pointer_cast<Asset>(UiSprites::Make(path)); });

}  // namespace

std::shared_ptr<Picture> UiSprites::Make(const std::string& path) {
  (void)kUiSpritesRegistered;
  constexpr std::string_view kPrefix = "Sprites/UI/";
  // A path equal to the bare prefix is refused too, so MakeNamed gets at least one character.
  if (path.size() <= kPrefix.size() || path.compare(0, kPrefix.size(), kPrefix) != 0)
    return nullptr;
  return MakeNamed(path, std::string_view(path).substr(kPrefix.size()));
}

}  // namespace vel
