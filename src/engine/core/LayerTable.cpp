/*
 * Translates between layer names and numbers by searching a short list of pairs. The list starts
 * with the engine's own layers, and Read then appends the entries of the game's file that pass its
 * checks. Current keeps one table per engine through EngineParts, so the file is read on first use
 * and not again for that engine. Without an engine a shared table of the built-in layers answers.
 */
#include "engine/core/LayerTable.h"

#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "platform/json.h"
#include "platform/log.h"

namespace vel {

LayerTable::LayerTable()
    : layers_{
          {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}} {}

// The delegated constructor fills in the built-in layers first, so Read can turn down entries that
// clash with them.
LayerTable::LayerTable(Engine& engine) : LayerTable() { Read(engine.AssetsDir() + "/Layers.json"); }

const LayerTable& LayerTable::Current() {
  if (Engine* e = Engine::Current()) return EngineParts::Of<LayerTable>(*e);
  static const LayerTable builtIn;
  return builtIn;
}

void LayerTable::Read(const std::string& file) {
  std::ifstream in(file);
  if (!in) return;  // a game without layers of its own
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  JsonResult parsed = ParseJson(text);
  if (!parsed || !parsed.value->is_object() || !parsed.value->contains("layers") ||
      !(*parsed.value)["layers"].is_object()) {
    Log("Layers: cannot read " + file +
        " (expected {\"layers\": {\"Name\": number}}); only the engine's layers exist");
    return;
  }
  for (const auto& [name, value] : (*parsed.value)["layers"].items()) {
    std::string why;
    if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31)
      why = "its number must be 0 to 31";
    else if (name.empty())
      why = "it has no name";
    for (const auto& [n, s] : layers_)
      if (why.empty() && (n == value.get<int>() || s == name))
        why = "layer " + std::to_string(n) + " is already '" + s + "'";
    if (!why.empty()) {
      Log("Layers: " + file + ": layer '" + name + "' (" + value.dump() + ") left out: " + why);
      continue;
    }
    layers_.emplace_back(value.get<int>(), name);
  }
}

int LayerTable::NameToLayer(std::string_view name) const {
  for (const auto& [n, s] : layers_)
    if (name == s) return n;
  return -1;
}

std::string LayerTable::LayerToName(int layer) const {
  for (const auto& [n, s] : layers_)
    if (layer == n) return s;
  return std::to_string(layer);
}

}  // namespace vel
