// Small shared helpers: colours as hex text, and searches over a node tree.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class ColorTools {
 public:
  // Red, green and blue bytes as six upper-case hex digits ("FFF100").
  static std::string ColorToHex(Color c);
  // Six hex digits, alpha 255. Text that is not six hex digits gives white, with a log line.
  static Color HexToColor(std::string_view hex);
  // Eight hex digits: red, green, blue, alpha. Bad text gives white, with a log line.
  static Color HexToRGBAColor(std::string_view hex);
  // Parses six or eight digits (an optional leading '#'); false for anything else.
  static bool TryParseHex(std::string_view hex, Color& out);
};

class NodeTools {
 public:
  // First node named `name` in the tree of `root`, `root` included, parents before children.
  static Node* FindChildByName(Node* root, std::string_view name);
  static Node* FindChildByTag(Node* root, std::string_view tag);
  // Sets `layer` on `root` and all its descendants.
  static void SetLayer(Node* root, int layer);
};

}  // namespace vel
