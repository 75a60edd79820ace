// A screen of the view stack: the stack tells it when its entry is entered (pushed), exited
// (popped), paused (another entry pushed over it) and resumed (uncovered again). All four do
// nothing by default.
#pragma once

#include "game/galaxy/BaseContext.h"
#include "platform/scene.h"

namespace vel {

class BaseView : public Component {
 public:
  static constexpr std::string_view ClassTypeName() { return "BaseView"; }
  virtual void OnEnter(BaseContext& /*context*/) {}
  virtual void OnExit(BaseContext& /*context*/) {}
  virtual void OnPause(BaseContext& /*context*/) {}
  virtual void OnResume(BaseContext& /*context*/) {}
};

}  // namespace vel
