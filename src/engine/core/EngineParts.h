// Per-game state of the engine parts that have no slot of their own in Engine (resource cache,
// canvas registry, input queue): made on first use for the running engine and destroyed with it,
// after its last scene has been torn down.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace vel {

class EngineParts {
 public:
  // The state of type T of `engine`, constructed as T(engine) on first use.
  template <class T>
  static T& Of(Engine& engine) {
    static const char key = 0;
    Set& set = SetOf(engine);
    for (auto& [k, p] : set.parts)
      if (k == &key) return *static_cast<T*>(p.get());
    auto made = std::make_shared<T>(engine);
    T& ref = *made;
    set.parts.emplace_back(&key, std::move(made));
    return ref;
  }

 private:
  struct Set {
    std::vector<std::pair<const void*, std::shared_ptr<void>>> parts;
  };
  // The engine owns the set through a frame system that holds it, so the set dies with the
  // engine's systems and a later engine at the same address starts afresh.
  static Set& SetOf(Engine& engine);
};

}  // namespace vel
