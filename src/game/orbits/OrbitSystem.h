// The scene-wide pass over the closed orbits that simulate: once per frame, at the first orbit's
// onFrame, it advances every registered orbit's mean anomaly as that orbit's own step would and
// solves them all in one KeplerBatch, keeping each answer at the orbit's place in the registry.
// Each orbit then takes its answer in its own onFrame, in the engine's order, moves its node and
// raises its events; an orbit whose inputs changed in between (a setter, a reset, a new
// timeScale, a decay step) or that joined or moved in the registry since, solves itself as
// before. Open orbits always solve themselves.
//
// Every few frames the registry is put in the order of the last batch's iteration counts: an
// orbit's count changes slowly from frame to frame, so the lanes of a vector group then need
// about as many iterations as each other and few lanes idle while their group finishes.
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
  void OrderByIterations();
  // Entry i no longer belongs to the orbit now at place i.
  void Void(std::size_t i) {
    if (i < answers_.size()) answers_[i].ready = false;
  }

  // The step the orbit at place i takes from the batch, with the inputs it was made from; one
  // cache line each, as the orbits read them in the engine's order, not the registry's.
  struct alignas(64) Answer {
    double anomaly, E, sinE, cosE;
    double timeScale;
    std::uint64_t revision;
    bool ready;  // while the orbit has not taken it
  };

  std::vector<CelestialOrbit*> orbits_;
  KeplerBatchData data_;  // entry i is for orbits_[i]
  std::vector<Answer> answers_;
  std::size_t batched_ = 0;
  std::uint32_t batchesSinceOrder_ = 0;
  std::vector<CelestialOrbit*> reordered_;
  const Clock* preparedClock_ = nullptr;
  std::int64_t preparedFrame_ = -1;
};

}  // namespace vel
