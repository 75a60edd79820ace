// Registration of the body content generators.
#include "game/models/ModelGenerator.h"

#include "game/models/BodyKeys.h"
#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "game/models/ModelFactory.h"
#include "game/models/ModelPath.h"
#include "game/models/SatelliteFactory.h"

namespace vel {

// Turns resource paths into generated assets: models become node templates, shell textures and
// pictures become pixel buffers. The functions share no state and decline a path they cannot read
// by returning null. Registration during static initialisation ties path patterns to them, so
// control arrives from the resource system whenever a matching path is loaded. A whole model leads
// back here: its material names a shell texture path, and loading that path runs the texture
// generator.
std::shared_ptr<Asset> ModelGenerator::MakeModel(const std::string& path) {
  auto parsed = ModelPath::Parse(path);
  if (!parsed) return nullptr;
  return std::make_shared<NodeTemplate>(path, ModelFactory::Build(*parsed));
}

std::shared_ptr<Asset> ModelGenerator::MakeTexture(const std::string& path) {
  auto parsed = ModelPath::ParseTexture(path);
  if (!parsed) return nullptr;
  BodyLook look = BodyLook::For(parsed->galaxy, parsed->slot, parsed->part);
  return std::make_shared<Picture>(
      path, kTextureWidth, kTextureHeight,
      BodyPainter::ShellTexture(look, parsed->layer, kTextureWidth, kTextureHeight));
}

// Takes the path apart by hand: one galaxy digit, then a name that gives the slot. A body of one
// model is painted directly; a several-star sun is composed from smaller discs on one transparent
// square.
std::shared_ptr<Asset> ModelGenerator::MakePicture(const std::string& path) {
  const std::string prefix = "Sprites/Planets";
  if (path.rfind(prefix, 0) != 0) return nullptr;
  size_t slash = path.find('/', prefix.size());
  if (slash == std::string::npos || slash == prefix.size()) return nullptr;
  std::string digits = path.substr(prefix.size(), slash - prefix.size());
  // Exactly one digit is accepted, so "Sprites/Planets12/1" is declined instead of being read as
  // galaxy 1.
  if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return nullptr;
  int galaxy = digits[0] - '0';
  std::string name = path.substr(slash + 1);
  int slot = BodyKeys::SlotOfPictureName(galaxy, name);
  if (slot < 0 && galaxy == 6 && name.size() == 1 && name[0] >= '1' && name[0] <= '8')
    slot = name[0] - '1';  // the locked sixth galaxy: plain rocks, so its list has pictures
  if (slot < 0) return nullptr;
  int parts = ModelPath::PartsOf(galaxy, slot);
  if (parts == 1)
    return std::make_shared<Picture>(
        path, kPictureSize, kPictureSize,
        BodyPainter::BodyPicture(BodyLook::For(galaxy, slot, 0), kPictureSize));
  // The twin and triple suns: each of their suns, smaller, side by side or in a triangle.
  std::vector<std::uint8_t> px(static_cast<size_t>(kPictureSize * kPictureSize * 4), 0);
  // 192 * 3 / 5 is 115 pixels. The largest offset below is int(0.4 * 192) = 76, and 76 + 115 = 191
  // stays inside the 192-pixel square. The copy loop has no bounds check, so new places or sizes
  // must keep to this limit.
  const int small = kPictureSize * 3 / 5;
  // Twin: side by side. Triple: one above, two below.
  const float places[2][3][2] = {{{0.0f, 0.2f}, {0.4f, 0.2f}, {0, 0}},
                                 {{0.2f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.4f}}};
  // Runs from the last model down to A, so A is blended last and lies in front where the discs
  // overlap.
  for (int part = parts - 1; part >= 0; --part) {
    std::vector<std::uint8_t> one =
        BodyPainter::BodyPicture(BodyLook::For(galaxy, slot, part), small);
    float fx = places[parts - 2][part][0], fy = places[parts - 2][part][1];
    int ox = static_cast<int>(fx * kPictureSize), oy = static_cast<int>(fy * kPictureSize);
    for (int y = 0; y < small; ++y)
      for (int x = 0; x < small; ++x) {
        const std::uint8_t* src = &one[static_cast<size_t>((y * small + x) * 4)];
        std::uint8_t* dst = &px[static_cast<size_t>(((oy + y) * kPictureSize + ox + x) * 4)];
        float a = src[3] / 255.0f, under = dst[3] / 255.0f;
        // Source-over blending with colours not premultiplied, hence the division by the combined
        // alpha. Over an empty pixel `under` is 0 and `out` equals `a`, so the source colour comes
        // through unchanged.
        float out = a + under * (1 - a);
        // Both pixels are fully transparent here; going on would divide by zero.
        if (out <= 0) continue;
        for (int k = 0; k < 3; ++k)
          dst[k] = static_cast<std::uint8_t>((src[k] * a + dst[k] * under * (1 - a)) / out + 0.5f);
        dst[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
      }
  }
  return std::make_shared<Picture>(path, kPictureSize, kPictureSize, std::move(px));
}

std::shared_ptr<Asset> ModelGenerator::MakeSatellite(const std::string& path) {
  const std::string prefix = "Prefabs/Satellite/";
  size_t slash = path.find('/', prefix.size());
  if (path.rfind(prefix, 0) != 0 || slash != prefix.size() + 1) return nullptr;
  // The slash test above leaves exactly one character between the prefix and the slash, so this
  // index is valid.
  char g = path[prefix.size()];
  if (g < '1' || g > '6') return nullptr;
  auto made = SatelliteFactory::Build(g - '0', path.substr(slash + 1));
  if (!made) return nullptr;
  return std::make_shared<NodeTemplate>(path, std::move(made));
}

std::shared_ptr<Asset> ModelGenerator::MakeMoonTexture(const std::string& path) {
  return SatelliteFactory::MoonTexture(path);
}

namespace {

// The flag only gives the lambda a reason to run during static initialisation; the registrations
// are its purpose.
const bool kModelsRegistered = [] {
  // Shattered and whole patterns share one generator because the parsed path itself says which
  // kind to build.
  Resources::RegisterGenerator("Prefabs/Planets_*/Seperate/*", AssetKind::Template,
                               &ModelGenerator::MakeModel);
  Resources::RegisterGenerator("Prefabs/Planets_*/Whole/*", AssetKind::Template,
                               &ModelGenerator::MakeModel);
  // The painted ones are pure functions of their paths: made ahead on a background thread.
  Resources::RegisterGenerator("Textures/Bodies/*", AssetKind::Picture,
                               &ModelGenerator::MakeTexture, GeneratorThread::Any);
  Resources::RegisterGenerator("Sprites/Planets*/*", AssetKind::Picture,
                               &ModelGenerator::MakePicture, GeneratorThread::Any);
  Resources::RegisterGenerator("Prefabs/Satellite/*/*", AssetKind::Template,
                               &ModelGenerator::MakeSatellite);
  Resources::RegisterGenerator("Textures/Moons/*", AssetKind::Picture,
                               &ModelGenerator::MakeMoonTexture);
  Resources::RegisterGenerator("Sprites/Satellite/*/*", AssetKind::Picture,
                               [](const std::string& path) -> std::shared_ptr<Asset> {
                                 return SatelliteFactory::Icon(path);
                               });
  return true;
}();

}  // namespace

}  // namespace vel
