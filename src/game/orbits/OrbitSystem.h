// The scene-wide pass over the closed orbits that simulate: once per frame, at the first orbit's
// onFrame, it advances every registered orbit's mean anomaly as that orbit's own step would and
// solves them all in one KeplerBatch, keeping each answer at the orbit's place in the registry.
// Each orbit then takes its answer in its own onFrame, in the engine's order, moves its node and
// raises its events; an orbit whose inputs changed in between (a setter, a reset, a new
// timeScale, a decay step) or that joined or moved in the registry since, solves itself as
// before. Open orbits always solve themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/orbits/KeplerBatch.h"
#include "platform/time.h"

namespace vel {

class CelestialOrbit;

class OrbitSystem {
 public:
  static OrbitSystem& Instance() {
    static OrbitSystem system;
    return system;
  }

  // An active orbit joins at onActivate and leaves at onDeactivate or destruction.
  void Add(CelestialOrbit* orbit);
  void Remove(CelestialOrbit* orbit);
  std::size_t Count() const { return orbits_.size(); }
  // Orbits solved by the last batch (those simulating closed orbits at that time).
  std::size_t BatchedCount() const { return batched_; }

  // Runs the batch for the clock's current frame unless it already ran for it.
  void PrepareFrame(const Clock& clock) {
    if (preparedClock_ != &clock || preparedFrame_ != clock.frameCount) RunBatch(clock);
  }

 private:
  friend class CelestialOrbit;
  void RunBatch(const Clock& clock);
  // Entry i no longer belongs to the orbit now at place i.
  void Void(std::size_t i) {
    if (i < ready_.size()) ready_[i] = 0;
  }

  std::vector<CelestialOrbit*> orbits_;
  // Entry i of the batch is for orbits_[i], made from the inputs below.
  KeplerBatchData data_;
  std::vector<std::uint64_t> revision_;
  std::vector<double> timeScale_;
  std::vector<std::uint8_t> ready_;  // 1 while entry i holds a step its orbit has not taken
  std::size_t batched_ = 0;
  const Clock* preparedClock_ = nullptr;
  std::int64_t preparedFrame_ = -1;
};

}  // namespace vel
