// A body slot whose content is not built yet: it only shows its glow and takes no pieces.
#pragma once

#include "game/models/BasePlanetScript.h"

namespace vel {

class ToBeContinueScript : public BasePlanetScript {
  VEL_COMPONENT(ToBeContinueScript)
 public:
  Ref<Node> glowParticle;

  void onStart() override { ShowGlow(); }
  void InitData(int, const std::string&) override { ShowGlow(); }
  void AddPieces(int, bool) override {}
  void SwapPlanet() {}

 private:
  void ShowGlow() {
    if (Node* glow = glowParticle.Get()) glow->SetActive(true);
  }
};

}  // namespace vel
