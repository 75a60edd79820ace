// Component state switches and routine ownership.
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vel {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || IsDestroyed()) return;
  enabled_ = enabled;
  if (Engine* e = Engine::Current(); e && node_) e->Scenes().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && enabled_ && node_ && node_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* e = Engine::Current();
  if (!e || !routine.Valid()) return {};
  if (IsDestroyed() || !node_ || !node_->ActiveInHierarchy()) {
    Log(std::string("Routine: not started, '") + (node_ ? node_->name : std::string("?")) +
        "' is inactive or destroyed (" + std::string(TypeName()) + ")");
    return {};
  }
  return e->Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->Routines().StopOwnedBy(this);
}

}  // namespace vel
