// The scene-wide pass over the closed orbits that simulate: once per frame, at the first orbit's
// onFrame, it advances every registered orbit's mean anomaly as that orbit's own step would and
// solves them all in one KeplerBatch, leaving each answer with its orbit. Each orbit then takes
// its answer in its own onFrame, in the engine's order, moves its node and raises its events; an
// orbit whose inputs changed in between (a setter, a reset, a new timeScale, a decay step) solves
// itself as before. Open orbits always solve themselves.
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
  static OrbitSystem& Instance();

  // An active orbit joins at onActivate and leaves at onDeactivate or destruction.
  void Add(CelestialOrbit* orbit);
  void Remove(CelestialOrbit* orbit);
  std::size_t Count() const { return orbits_.size(); }
  // Orbits solved by the last batch (those simulating closed orbits at that time).
  std::size_t BatchedCount() const { return batched_.size(); }

  // Runs the batch for the clock's current frame unless it already ran for it.
  void PrepareFrame(const Clock& clock);

 private:
  std::vector<CelestialOrbit*> orbits_;
  std::vector<CelestialOrbit*> batched_;  // the orbits of the current batch, in data order
  KeplerBatchData data_;
  const Clock* preparedClock_ = nullptr;
  std::int64_t preparedFrame_ = -1;
};

}  // namespace vel
