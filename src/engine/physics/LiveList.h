// A list of the live components of one kind (cameras, colliders) that the casts and the renderer
// walk without searching the scene tree: one per running game (an engine part). Components add
// themselves when they become active and remove themselves when they stop; the links are weak,
// so a component freed without its hooks simply drops out.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "platform/scene.h"

namespace vel {

template <class T>
class LiveList {
 public:
  explicit LiveList(Engine&) {}
  // The list of the running game; null with no running engine.
  static LiveList* Current() {
    Engine* e = Engine::Current();
    return e ? &EngineParts::Of<LiveList<T>>(*e) : nullptr;
  }
  void Add(T* c) {
    for (auto& r : items_)
      if (r.Get() == c) return;
    items_.emplace_back(c);
  }
  void Remove(T* c) {
    std::erase_if(items_, [c](const Ref<T>& r) { return !r || r.Get() == c; });
  }
  // Live, active and enabled members that belong to the running game's scene or its surviving
  // nodes (another engine's components are left out), in the order they became active.
  void Collect(std::vector<T*>& out) {
    Node* scene = SceneManager::SceneRoot();
    Node* persistent = SceneManager::PersistentRoot();
    bool stale = false;
    for (auto& r : items_) {
      T* c = r.Get();
      if (!c) {
        stale = true;
        continue;
      }
      Node* n = c->GetNode();
      if (!n || !c->IsActiveAndEnabled()) continue;
      Node* root = n->Root();
      if (root == scene || root == persistent) out.push_back(c);
    }
    if (stale) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace vel
