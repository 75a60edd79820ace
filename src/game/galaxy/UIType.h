// A screen type of the view stack: the resource path of its template and the name its created
// object gets. The registry keeps one screen object per type.
#pragma once

#include <string>

namespace vel {

struct UIType {
  std::string Path;
  std::string Name;

  UIType(std::string path);
  bool operator==(const UIType& o) const { return Path == o.Path; }

  // The types the game opens.
  static const UIType& GalaxyView_();
  static const UIType& SettingView_();
};

}  // namespace vel
