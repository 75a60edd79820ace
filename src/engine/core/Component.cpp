// Component state switches and routine ownership.
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vel {

// Reaches this node's own components, not its children's. One added by a receiver misses this
// message, and one destroyed by an earlier receiver is skipped.
void SendMessage(Node* node, std::string_view message) {
  if (!node) return;
  // Receivers may add or destroy components; walk a snapshot.
  std::vector<Component*> targets;
  for (int i = 0; i < node->ComponentCount(); ++i) targets.push_back(node->ComponentAt(i));
  for (Component* c : targets)
    if (!c->IsDestroyed()) c->onMessage(message);
}

// Nodes are gathered before sending, since a receiver may change the tree during the walk.
// Activity is judged while gathering, so a node switched off by an earlier receiver still gets the
// message.
void BroadcastMessage(Node* node, std::string_view message, bool includeInactive) {
  if (!node || (!includeInactive && !node->ActiveInHierarchy())) return;
  std::vector<Node*> nodes;
  node->Walk([&](Node& n) {
    if (includeInactive || n.ActiveInHierarchy()) nodes.push_back(&n);
  });
  for (Node* n : nodes)
    if (!n->IsDestroyed()) SendMessage(n, message);
}

// A component freed without a destroy (its tree never joined a scene) leaves the census here.
Component::~Component() { ComponentCensus::Removed(this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || IsDestroyed()) return;
  // Set before the scene is told, so its handler sees the new state. With no engine or node, only
  // the flag changes.
  enabled_ = enabled;
  if (Engine* e = Engine::Current(); e && node_) e->Scenes().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && enabled_ && node_ && node_->ActiveInHierarchy();
}

// An empty handle means nothing started. An inactive or destroyed owner is logged; a missing
// engine or invalid routine is not.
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
