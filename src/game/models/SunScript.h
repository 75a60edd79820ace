// A single sun: a `NormalPlanet` whose models are the galaxy-1 Sun's, galaxy 5's own Sun while
// galaxy 5 is current, or the blue giant of galaxy 4 (slot 0 of its own table and folder). Its
// glow is twice a planet's, its layer tips show no ad, and its fire effect burns once it is
// complete.
#pragma once

#include "game/models/NormalPlanet.h"

namespace vel {

class SunScript : public NormalPlanet {
  VEL_COMPONENT(SunScript)
 public:
  Ref<Node> outFireEffect;  // may be absent

  std::string SeperatePath(int s) const override;
  std::string WholePath(int s) const override;

 protected:
  float GlowScale(int g) const override { return 4.0f * (0.3f * static_cast<float>(g) + 1.0f); }
  float GlowEndScale() const override { return 16.0f; }
  bool LayerShowsAds() const override { return false; }
  void TakeName() override;
  void OnFinished(bool atStart) override;

 private:
  std::string Folder(bool shattered) const;
};

}  // namespace vel
