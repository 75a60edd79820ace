// The single suns' paths, glow and fire.
#include "game/models/SunScript.h"

#include "game/progress/GameData.h"
#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(SunScript, [](auto& f) {
  // The inherited fields name their type, so they convert to members of SunScript.
  f.template Add<Ref<Node>>("glowParticle", &SunScript::glowParticle);
  f.Add("outFireEffect", &SunScript::outFireEffect);
  f.template Add<int>("radius", &SunScript::radius);
  f.template Add<int>("maxStage", &SunScript::maxStage);
  f.template Add<int>("planetIndex", &SunScript::planetIndex);
});

void SunScript::TakeName() {
  gIndex = GameData::GetCurrentGalaxyIndex();
  planetName = planetIndex >= 0 && planetIndex < static_cast<int>(GameData::PLANETS_NAME.size())
                   ? GameData::PLANETS_NAME[static_cast<size_t>(planetIndex)]
                   : "Sun";
}

std::string SunScript::Folder(bool shattered) const {
  int g = gIndex == 5 || gIndex == 4 ? gIndex : 1;
  return "Prefabs/Planets_" + std::to_string(g) + (shattered ? "/Seperate/" : "/Whole/");
}

std::string SunScript::SeperatePath(int s) const {
  // Galaxy 4's star has its own table, so its models are its own ("4_Planet1_...").
  std::string name = gIndex == 4 ? "4_Planet" + std::to_string(planetIndex + 1) : planetName;
  return Folder(true) + name + "_Layer" + std::to_string(s) + "_shatter";
}

std::string SunScript::WholePath(int s) const {
  std::string name = gIndex == 4 ? "4_Planet" + std::to_string(planetIndex + 1) : planetName;
  return Folder(false) + name + "_Layer" + std::to_string(s);
}

void SunScript::OnFinished(bool) {
  if (Node* fire = outFireEffect.Get()) fire->SetActive(true);
}

}  // namespace vel
