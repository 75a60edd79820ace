// The view stack of a scene: entries whose top screen is the active one. Push pauses the top
// screen, then enters the new one; Pop exits the top screen, then resumes the one uncovered.
// Created by UIRoot on the scene's canvas; it pushes the galaxy map's entry when it starts, so
// the map is the bottom screen of its scene.
#pragma once

#include <memory>
#include <vector>

#include "game/galaxy/BaseContext.h"
#include "platform/scene.h"

namespace vel {

class ContextManager : public Component {
  VEL_COMPONENT(ContextManager)
 public:
  // The stack of the active scene; null (with a log line once) when the scene has none.
  static ContextManager* GetInstance();

  // False: start with an empty stack (tests and scenes whose first screen is another).
  bool pushGalaxyViewOnStart = true;

  void Push(std::unique_ptr<BaseContext> context);
  // Does nothing on an empty stack.
  void Pop();
  BaseContext* Peek() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  int Count() const { return static_cast<int>(stack_.size()); }

  ContextManager() = default;
  // A copy starts with an empty stack.
  ContextManager(const ContextManager& o)
      : Component(o), pushGalaxyViewOnStart(o.pushGalaxyViewOnStart) {}
  void onStart() override;

 private:
  std::vector<std::unique_ptr<BaseContext>> stack_;
};

}  // namespace vel
