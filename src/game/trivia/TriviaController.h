// The black hole's hub, the scene "MyTrivia": a page of its own reached from the main screen's
// black hole button, with the ways on to the single-planet mode ("MyPlanet"), the galaxy map
// ("MyGalaxy", whose gear holds the settings) and back to the main scene ("MyGame").
#pragma once

#include "platform/scene.h"

namespace vel {

class TriviaController : public Component {
  VEL_COMPONENT(TriviaController)
 public:
  static constexpr const char* kPlanetScene = "MyPlanet";
  static constexpr const char* kMapScene = "MyGalaxy";
  static constexpr const char* kBackScene = "MyGame";

  void ClickPlanetBtn();
  void ClickMapBtn();
  void ClickBackBtn();

 private:
  void Go(const char* scene);
  bool leaving_ = false;  // one scene change per visit, however many clicks arrive
};

}  // namespace vel
