// Per-game state of the engine parts that have no slot of their own in Engine (resource cache,
// canvas registry, input queue): made on first use for the running engine and destroyed with it,
// after its last scene has been torn down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace vel {

class EngineParts {
 public:
  // The state of type T of `engine`, constructed as T(engine) on first use.
  template <class T>
  static T& Of(Engine& engine) {
    // Each type has its own slot in every set, so asking many times a frame is an index.
    static const size_t slot = NextSlot();
    // The last answer for this type holds while no set has died since (a part dies only with
    // its set), so the input asked for a dozen times a frame is one comparison.
    struct Last {
      Engine* engine = nullptr;
      std::uint64_t deaths = 0;
      T* part = nullptr;
    };
    static Last last;
    if (last.engine == &engine && last.deaths == setDeaths_) return *last.part;
    Set& set = SetOf(engine);
    if (slot < set.slots.size() && set.slots[slot]) {
      last = {&engine, setDeaths_, static_cast<T*>(set.slots[slot])};
      return *last.part;
    }
    auto made = std::make_shared<T>(engine);
    T& ref = *made;
    // A part may have made others while it was made, so the slots are sized now.
    if (set.slots.size() <= slot) set.slots.resize(slot + 1, nullptr);
    set.slots[slot] = &ref;
    set.parts.push_back(std::move(made));
    last = {&engine, setDeaths_, &ref};
    return ref;
  }

 private:
  struct Set {
    Set() = default;
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    // Counted before the parts go, so no kept answer outlives its part.
    ~Set() { ++setDeaths_; }
    std::vector<void*> slots;                  // by type's slot; null until first used
    std::vector<std::shared_ptr<void>> parts;  // owned, in the order they were made
  };
  static inline std::uint64_t setDeaths_ = 0;  // sets destroyed so far (main thread only)
  static size_t NextSlot();
  // The engine owns the set through a frame system that holds it, so the set dies with the
  // engine's systems and a later engine at the same address starts afresh.
  static Set& SetOf(Engine& engine);
};

}  // namespace vel
