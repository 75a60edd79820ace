// UIType: the object name is the last segment of the template path.
#include "game/galaxy/UIType.h"

namespace vel {

UIType::UIType(std::string path) : Path(std::move(path)) {
  size_t slash = Path.find_last_of('/');
  Name = slash == std::string::npos ? Path : Path.substr(slash + 1);
}

const UIType& UIType::GalaxyView_() {
  static const UIType type("Views/Home/GalaxyView");
  return type;
}

const UIType& UIType::SettingView_() {
  static const UIType type("Views/Home/SettingView");
  return type;
}

}  // namespace vel
