// An entry of the view stack: names the screen type it shows. Entries carry no other data here;
// a screen that needs some derives its own entry.
#pragma once

#include "game/galaxy/UIType.h"

namespace vel {

class BaseContext {
 public:
  explicit BaseContext(UIType viewType) : ViewType(std::move(viewType)) {}
  virtual ~BaseContext() = default;
  const UIType ViewType;
};

// The galaxy map's entry, the bottom of its scene's stack.
class GalaxyViewContext : public BaseContext {
 public:
  GalaxyViewContext() : BaseContext(UIType::GalaxyView_()) {}
};

// The settings screen's entry, pushed over the galaxy map.
class SettingViewContext : public BaseContext {
 public:
  SettingViewContext() : BaseContext(UIType::SettingView_()) {}
};

}  // namespace vel
