// Finds or makes the part set of an engine (see EngineParts.h).
#include "engine/core/EngineParts.h"

namespace vel {

EngineParts::Set& EngineParts::SetOf(Engine& engine) {
  // Engines live on the main thread only; the list holds weak links, the engine the set itself.
  static std::vector<std::pair<Engine*, std::weak_ptr<Set>>> sets;
  for (auto it = sets.begin(); it != sets.end();) {
    if (it->second.expired()) {
      it = sets.erase(it);
      continue;
    }
    if (it->first == &engine) return *it->second.lock();
    ++it;
  }
  auto set = std::make_shared<Set>();
  engine.AddSystem(FramePhase::Render, [set] {});
  sets.emplace_back(&engine, set);
  return *set;
}

}  // namespace vel
