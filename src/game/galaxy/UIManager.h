// The screen registry of a scene with a view stack: creates each screen type once, from its
// template, under the registry's canvas node, and hands out that same object for as long as it
// lives. Lives on the scene's canvas (placed there by UIRoot); one per scene.
#pragma once

#include <map>
#include <string>

#include "game/galaxy/BaseView.h"
#include "game/galaxy/UIType.h"
#include "platform/scene.h"

namespace vel {

class UIManager : public Component {
  VEL_COMPONENT(UIManager)
 public:
  // The registry of the active scene; null (with a log line once) when the scene has none.
  static UIManager* GetInstance();

  // The screen object of `type`: the live one, or a new copy of the template at type.Path
  // created under the canvas and named type.Name. Null, with a log line, when the template is
  // missing.
  Node* GetSingleUI(const UIType& type);
  // The screen component of the type's object (null when it has none).
  BaseView* GetSingleView(const UIType& type);
  // How many screen objects the registry holds now.
  int Count() const { return static_cast<int>(views_.size()); }

  // The node screens are created under (this component's node unless set).
  Ref<Node> canvas;

  UIManager() = default;
  // A copy starts with no screens of its own.
  UIManager(const UIManager& o) : Component(o), canvas(o.canvas) {}

 private:
  std::map<std::string, Ref<Node>, std::less<>> views_;
};

}  // namespace vel
