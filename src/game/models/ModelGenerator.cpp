// Registration of the body content generators.
#include "game/models/ModelGenerator.h"

#include "game/models/BodyKeys.h"
#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "game/models/ModelFactory.h"
#include "game/models/ModelPath.h"
#include "game/models/SatelliteFactory.h"

namespace vel {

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

std::shared_ptr<Asset> ModelGenerator::MakePicture(const std::string& path) {
  const std::string prefix = "Sprites/Planets";
  if (path.rfind(prefix, 0) != 0) return nullptr;
  size_t slash = path.find('/', prefix.size());
  if (slash == std::string::npos || slash == prefix.size()) return nullptr;
  std::string digits = path.substr(prefix.size(), slash - prefix.size());
  if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return nullptr;
  int galaxy = digits[0] - '0';
  std::string name = path.substr(slash + 1);
  int slot = BodyKeys::SlotOfPictureName(galaxy, name);
  if (slot < 0 && galaxy == 6 && name.size() == 1 && name[0] >= '1' && name[0] <= '8')
    slot = name[0] - '1';  // the locked sixth galaxy: plain rocks, so its list has pictures
  if (slot < 0) return nullptr;
  BodyLook look = BodyLook::For(galaxy, slot, 0);
  return std::make_shared<Picture>(path, kPictureSize, kPictureSize,
                                   BodyPainter::BodyPicture(look, kPictureSize));
}

std::shared_ptr<Asset> ModelGenerator::MakeSatellite(const std::string& path) {
  const std::string prefix = "Prefabs/Satellite/";
  size_t slash = path.find('/', prefix.size());
  if (path.rfind(prefix, 0) != 0 || slash != prefix.size() + 1) return nullptr;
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

const bool kRegistered = [] {
  Resources::RegisterGenerator("Prefabs/Planets_*/Seperate/*", AssetKind::Template,
                               &ModelGenerator::MakeModel);
  Resources::RegisterGenerator("Prefabs/Planets_*/Whole/*", AssetKind::Template,
                               &ModelGenerator::MakeModel);
  Resources::RegisterGenerator("Textures/Bodies/*", AssetKind::Picture,
                               &ModelGenerator::MakeTexture);
  Resources::RegisterGenerator("Sprites/Planets*/*", AssetKind::Picture,
                               &ModelGenerator::MakePicture);
  Resources::RegisterGenerator("Prefabs/Satellite/*/*", AssetKind::Template,
                               &ModelGenerator::MakeSatellite);
  Resources::RegisterGenerator("Textures/Moons/*", AssetKind::Picture,
                               &ModelGenerator::MakeMoonTexture);
  return true;
}();

}  // namespace

}  // namespace vel
