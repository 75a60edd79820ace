// The trailers' frames and their generator (see TrailerFrames.h).
#include "game/crossshare/TrailerFrames.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "platform/video.h"

namespace vel {

namespace {

struct TrailerLook {
  const char* title;
  std::uint8_t sky[3], ground[3], emblem[3];
  int shape;  // 0 disc, 1 diamond, 2 square
};

// One look per title, in the palette's family of night blues with one bright emblem each.
constexpr TrailerLook kLooks[] = {
    {"GumdropSiege", {0x18, 0x21, 0x3D}, {0x3A, 0x4A, 0x80}, {0xFF, 0x4D, 0x5E}, 0},
    {"PebbleDash", {0x0B, 0x10, 0x20}, {0x26, 0x33, 0x5E}, {0xFF, 0xC9, 0x40}, 2},
    {"LanternHop", {0x26, 0x33, 0x5E}, {0x18, 0x21, 0x3D}, {0xFF, 0xF1, 0x00}, 0},
    {"RippleCrate", {0x0B, 0x10, 0x20}, {0x3A, 0x4A, 0x80}, {0x4F, 0xC3, 0xF7}, 2},
    {"KiteVault", {0x18, 0x21, 0x3D}, {0x26, 0x33, 0x5E}, {0xB3, 0x88, 0xFF}, 1},
};

std::shared_ptr<Asset> MakeFrame(const std::string& path) {
  // "CrossShare/<Title>/<n>"
  std::string_view rest = std::string_view(path).substr(std::string_view("CrossShare/").size());
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return nullptr;
  std::string_view title = rest.substr(0, slash), number = rest.substr(slash + 1);
  const TrailerLook* look = nullptr;
  for (const TrailerLook& l : kLooks)
    if (title == l.title) look = &l;
  if (!look || number.empty() || number.size() > 2) return nullptr;
  int n = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return nullptr;
    n = n * 10 + (c - '0');
  }
  if (n >= TrailerFrames::kFrames) return nullptr;

  const int w = TrailerFrames::kWidth, h = TrailerFrames::kHeight;
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
  const float t = static_cast<float>(n) / TrailerFrames::kFrames;
  const float kTau = 6.2831853f;
  // The emblem crosses the sky on an arc and comes round again, bobbing; the hills drift.
  const float cx = w * (0.12f + 0.76f * t);
  const float cy = h * (0.42f - 0.14f * std::sin(t * kTau));
  const float r = h * 0.15f;
  const float spin = t * kTau * 0.5f;
  auto mix = [](float a, float b, float k) { return a + (b - a) * k; };
  auto clamp01 = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
  const float cs = std::cos(spin), sn = std::sin(spin);
  // Two rolling hills in the ground colour, the far one lighter, over a sky that brightens
  // towards the horizon: their heights by column.
  std::vector<float> hills1(static_cast<size_t>(w)), hills2(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    const float fx = x + 0.5f;
    hills1[static_cast<size_t>(x)] =
        h * (0.70f + 0.05f * std::sin(fx / w * kTau * 1.5f + t * kTau));
    hills2[static_cast<size_t>(x)] =
        h * (0.80f + 0.06f * std::sin(fx / w * kTau * 0.8f - t * kTau + 1.3f));
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float hill1 = hills1[static_cast<size_t>(x)], hill2 = hills2[static_cast<size_t>(x)];
      float c[3];
      float skyK = clamp01(fy / (h * 0.75f));
      for (int k = 0; k < 3; ++k) c[k] = look->sky[k] * (0.65f + 0.45f * skyK);
      // A few fixed stars, twinkling with the frame.
      unsigned hash = static_cast<unsigned>(x * 73856093u) ^ static_cast<unsigned>(y * 19349663u);
      hash = (hash ^ (hash >> 13)) * 0x5bd1e995u;
      if (fy < hill1 && (hash & 1023u) < 3u) {
        float tw = 0.6f + 0.4f * std::sin(t * kTau * 2 + static_cast<float>(hash % 7));
        for (float& v : c) v = mix(v, 255.0f, tw);
      }
      float far = clamp01(fy - hill1 + 0.5f), nearK = clamp01(fy - hill2 + 0.5f);
      for (int k = 0; k < 3; ++k) {
        c[k] = mix(c[k], look->ground[k] * 1.35f, far);
        c[k] = mix(c[k], look->ground[k] * 0.8f, nearK);
      }
      // The emblem, edge-smoothed over one pixel, with a soft glow around it.
      float dx = fx - cx, dy = fy - cy;
      float rx = dx * cs + dy * sn;
      float ry = -dx * sn + dy * cs;
      float d = look->shape == 0   ? std::sqrt(dx * dx + dy * dy) - r
                : look->shape == 1 ? (std::fabs(rx) + std::fabs(ry)) * 0.7071f - r * 0.75f
                                   : std::fmax(std::fabs(rx), std::fabs(ry)) - r * 0.8f;
      float glow = clamp01(1.0f - d / (r * 1.2f)) * 0.35f;
      float body = clamp01(0.5f - d);
      for (int k = 0; k < 3; ++k) {
        c[k] = mix(c[k], static_cast<float>(look->emblem[k]), d > 0 ? glow : 0.0f);
        c[k] = mix(c[k], static_cast<float>(look->emblem[k]), body);
      }
      // A highlight on the emblem's upper left.
      float hl = clamp01(1.0f - std::sqrt((dx + r * 0.35f) * (dx + r * 0.35f) +
                                          (dy + r * 0.35f) * (dy + r * 0.35f)) /
                                    (r * 0.45f));
      for (float& v : c) v = mix(v, 255.0f, hl * body * 0.45f);
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::fmin(255.0f, c[k]));
      p[3] = 255;
    }
  }
  return std::make_shared<Picture>(path, w, h, std::move(px));
}

const int kTrailersRegistered =
    Resources::RegisterGenerator("CrossShare/*/*", AssetKind::Picture, &MakeFrame);

}  // namespace

std::string TrailerFrames::FramePath(const std::string& clip, int n) {
  (void)kTrailersRegistered;
  return ImageSequencePlayer::FramePath(clip, n);
}

}  // namespace vel
