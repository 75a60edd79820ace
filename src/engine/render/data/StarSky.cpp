// StarSky: the star field behind a camera's drawing (registration of its content fields).
#include "platform/render.h"

namespace vel {

VEL_REGISTER_COMPONENT(StarSky, [](auto& f) {
  f.Add("starCount", &StarSky::starCount);
  f.Add("seed", &StarSky::seed);
  f.Add("brightness", &StarSky::brightness);
  f.Add("starSize", &StarSky::starSize);
  f.Add("topColor", &StarSky::topColor);
  f.Add("bottomColor", &StarSky::bottomColor);
  f.Add("nebulaColor", &StarSky::nebulaColor);
});

}  // namespace vel
