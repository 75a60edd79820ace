// Light: the scene's light for lit materials (registration of its content fields).
#include "platform/render.h"

namespace vel {

VEL_REGISTER_COMPONENT(Light, [](auto& f) {
  f.Add("type", &Light::type);
  f.Add("color", &Light::color);
  f.Add("intensity", &Light::intensity);
  f.Add("ambient", &Light::ambient);
});

}  // namespace vel
