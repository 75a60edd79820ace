// Light: the scene's light for lit materials (registration of its content fields).
#include "platform/render.h"

namespace vel {

VEL_REGISTER_COMPONENT(Light, [](auto& f) {
  f.Add("lightType", &Light::type);  // "type" names the component in content
  f.Add("color", &Light::color);
  f.Add("intensity", &Light::intensity);
  f.Add("ambient", &Light::ambient);
});

}  // namespace vel
