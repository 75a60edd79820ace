// Builds the satellite models "Prefabs/Satellite/{galaxy}/{name}" of the satellite table
// ("JsonData/satellite_data"): natural moons as small painted spheres, built stations as a hull
// with solar wings. The root sits at the satellite's orbit distance from its planet (the parent
// place turns about the planet); its children are what a bought satellite shows. The satellite
// screen's pictures come from here too, so a row and its model agree.
#pragma once

#include <memory>
#include <string>

#include "platform/scene.h"

namespace vel {

class SatelliteFactory {
 public:
  // The model of satellite `name` of galaxy `galaxy`, or null when the table has no such one.
  static std::unique_ptr<Node> Build(int galaxy, const std::string& name);
  // The texture of a moon's surface, "Textures/Moons/{name}".
  static std::shared_ptr<class Picture> MoonTexture(const std::string& path);
  // The satellite screen's picture "Sprites/Satellite/{galaxy}/{name}": a moon as its lit disc,
  // a station drawn from the same parts as its model; null for a satellite the table lacks.
  static std::shared_ptr<class Picture> Icon(const std::string& path);
  static constexpr int kIconSize = 160;
};

}  // namespace vel
