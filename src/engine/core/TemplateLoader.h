// Reads node trees from JSON content: scene files (assets/Scenes/<name>.json, an object with a
// "nodes" array) and templates (one node object). A node lists "name", "tag", "layer" (number
// or name), "active", "position", "rotation" (Euler degrees), "scale", "rect" (a widget's
// rectangle: the fields of a RectTransform component, which may also be listed among the
// components), "components" (objects with "type", optional "enabled" and the type's content
// fields) and "children". Unknown types, fields
// and keys are errors naming the file and the node path. Links are resolved after the tree is
// built; no hook runs until the caller awakens the tree.
#pragma once

#include <memory>
#include <string>

#include "platform/json.h"
#include "platform/scene.h"

namespace vel {

struct TemplateResult {
  std::unique_ptr<Node> root;
  std::string error;  // empty on success
};

class TemplateLoader {
 public:
  // Builds the tree of one node object. `source` names the file in messages.
  static TemplateResult BuildNode(const Json& nodeJson, const std::string& source);
  // Builds the top-level nodes of a scene file as children of a fresh root node.
  static TemplateResult BuildScene(const Json& sceneJson, const std::string& source);
  // Layer numbers by name in the running engine's LayerTable (the engine's layers and the
  // game's, from assets/Layers.json); -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
};

}  // namespace vel
