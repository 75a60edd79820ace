// Layer numbers by name for one engine: the engine's own layers ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5) and the game's, read from assets/Layers.json when the
// table is first used ({"layers": {"Planet": 8, ...}}, numbers 0 to 31 that the engine's own
// layers do not take). A bad entry is left out with a log line naming it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

class Engine;

class LayerTable {
 public:
  explicit LayerTable(Engine& engine);
  // The table of the running engine; with none, the engine's own layers only.
  static const LayerTable& Current();

  // -1 for a name that is not a layer.
  int NameToLayer(std::string_view name) const;
  // The layer's name, or its number as text when it has none.
  std::string LayerToName(int layer) const;

 private:
  LayerTable();  // the engine's own layers
  void Read(const std::string& file);
  std::vector<std::pair<int, std::string>> layers_;
};

}  // namespace vel
