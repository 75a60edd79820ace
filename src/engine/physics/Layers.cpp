// Layer names for game code: the same table the scene loader reads layer names with.
#include <string>

#include "engine/core/TemplateLoader.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace vel {

int Layers::NameToLayer(std::string_view name) { return TemplateLoader::NameToLayer(name); }

std::string Layers::LayerToName(int layer) { return TemplateLoader::LayerToName(layer); }

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0 || layer >= 32) {
      Log("Layers: no layer named '" + std::string(name) +
          "'; it adds nothing to the mask (add it to the layer table to use it)");
      continue;
    }
    mask |= 1 << layer;
  }
  return mask;
}

}  // namespace vel
