// Finds or makes the part set of an engine (see EngineParts.h).
#include "engine/core/EngineParts.h"

namespace vel {

size_t EngineParts::NextSlot() {
  static size_t next = 0;
  return next++;
}

EngineParts::Set& EngineParts::SetOf(Engine& engine) {
  // Engines live on the main thread only; the list holds weak links, the engine the set itself.
  static std::vector<std::pair<Engine*, std::weak_ptr<Set>>> sets;
  // The last answer, asked again many times a frame; a dead engine's set has expired, so a later
  // engine at the same address does not get it.
  static Engine* lastEngine = nullptr;
  static std::weak_ptr<Set> lastSet;
  static Set* last = nullptr;
  if (lastEngine == &engine && !lastSet.expired()) return *last;
  for (auto it = sets.begin(); it != sets.end();) {
    if (it->second.expired()) {
      it = sets.erase(it);
      continue;
    }
    if (it->first == &engine) {
      lastEngine = &engine;
      lastSet = it->second;
      last = it->second.lock().get();
      return *last;
    }
    ++it;
  }
  auto set = std::make_shared<Set>();
  engine.AddSystem(FramePhase::Render, [set] {});
  sets.emplace_back(&engine, set);
  lastEngine = &engine;
  lastSet = set;
  last = set.get();
  return *set;
}

}  // namespace vel
