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
  const float cx = w * (0.15f + 0.7f * t);
  const float cy = h * 0.55f - std::sin(t * 6.2831853f) * h * 0.2f;
  const float r = h * 0.16f;
  const int horizon = h * 7 / 10;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
      const std::uint8_t* c = y < horizon ? look->sky : look->ground;
      // A soft vertical shade, so the sky is not one flat colour.
      float shade = y < horizon ? 0.75f + 0.25f * y / horizon : 1.0f;
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      bool inside = look->shape == 0   ? dx * dx + dy * dy <= r * r
                    : look->shape == 1 ? std::fabs(dx) + std::fabs(dy) <= r
                                       : std::fabs(dx) <= r && std::fabs(dy) <= r;
      if (inside) {
        c = look->emblem;
        shade = 1.0f;
      }
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(c[k] * shade);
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
