// The single-planet mode's planet, made by code like the galaxies' bodies: four parts from the
// inside out (core, mantle, crust, clouds), each a painted shell. A part at grade 0 is not there
// yet (the core always is); as its grade rises the shell grows from what is built below it to its
// full radius. The textures "Textures/SinglePlanet/{part}" and the picture "Sprites/SP1" are
// painted from one look, so the HUD's picture shows the planet being built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/models/BodyLook.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace vel {

class SPPlanetModel : public Component {
  VEL_COMPONENT(SPPlanetModel)
 public:
  static constexpr int kParts = 4;
  static constexpr const char* kPicturePath = "Sprites/SP1";
  float spinSpeed = 6.0f;  // degrees per second about the planet's axis

  // The look every part is painted from.
  static BodyLook Look();
  // Radius of part `part` (0 = core .. 3 = clouds) at `fraction` of its maximum grade.
  static float PartRadius(int part, float fraction);
  // The pictures of this model: a part's texture or the finished planet's picture; null for any
  // other path.
  static std::shared_ptr<Picture> MakePicture(const std::string& path);

  // Shows each part at its grade out of its maximum (missing entries count as 0).
  void Show(const std::vector<int>& grades, const std::vector<int>& maxGrades);
  Node* PartNode(int part) const;

  void onCreate() override;
  void onFrame() override;

 private:
  std::vector<Ref<Node>> parts_;
};

}  // namespace vel
