// Serves the generated body content through the resource system: the layered models
// ("Prefabs/Planets_*/Seperate/*" and "Prefabs/Planets_*/Whole/*"), the textures of their whole
// shells ("Textures/Bodies/*") and the body pictures ("Sprites/Planets*/*"). Registered at
// start-up; a path that names no body is declined, so the resource system reports it as missing.
// Models are made when first loaded and cached like files until nothing holds them.
#pragma once

#include <memory>
#include <string>

#include "platform/resources.h"

namespace vel {

class ModelGenerator {
 public:
  static std::shared_ptr<Asset> MakeModel(const std::string& path);
  static std::shared_ptr<Asset> MakeTexture(const std::string& path);
  static std::shared_ptr<Asset> MakePicture(const std::string& path);
  static std::shared_ptr<Asset> MakeSatellite(const std::string& path);
  static std::shared_ptr<Asset> MakeMoonTexture(const std::string& path);
  static constexpr int kTextureWidth = 256;
  static constexpr int kTextureHeight = 128;
  static constexpr int kPictureSize = 192;
};

}  // namespace vel
