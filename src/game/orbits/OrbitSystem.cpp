// The registry of active orbits and the frame's batch solve.
#include "game/orbits/OrbitSystem.h"

#include <algorithm>

#include "game/orbits/CelestialOrbit.h"

namespace vel {

namespace {

constexpr std::uint32_t kBatchesPerOrder = 32;
constexpr int kOrderBuckets = 16;  // iteration counts from 15 up share the last bucket

}  // namespace

void OrbitSystem::Add(CelestialOrbit* orbit) {
  if (orbit->systemIndex_ >= 0) return;
  orbit->systemIndex_ = static_cast<int>(orbits_.size());
  Void(orbits_.size());
  orbits_.push_back(orbit);
}

void OrbitSystem::Remove(CelestialOrbit* orbit) {
  int i = orbit->systemIndex_;
  if (i < 0) return;
  orbit->systemIndex_ = -1;
  CelestialOrbit* last = orbits_.back();
  Void(static_cast<size_t>(i));
  Void(orbits_.size() - 1);
  orbits_.pop_back();
  if (last != orbit) {
    orbits_[static_cast<size_t>(i)] = last;
    last->systemIndex_ = i;
  }
  if (orbits_.empty()) preparedClock_ = nullptr;
}

// A stable counting sort by the iteration count each orbit's entry had in the last batch.
void OrbitSystem::OrderByIterations() {
  const std::size_t n = orbits_.size();
  auto bucket = [&](std::size_t i) {
    int iterations = i < data_.iterations.size() ? data_.iterations[i] : 0;
    return static_cast<std::size_t>(std::clamp(iterations, 0, kOrderBuckets - 1));
  };
  std::size_t start[kOrderBuckets + 1] = {};
  for (std::size_t i = 0; i < n; ++i) ++start[bucket(i) + 1];
  for (int b = 0; b < kOrderBuckets; ++b) start[b + 1] += start[b];
  reordered_.resize(n);
  for (std::size_t i = 0; i < n; ++i) reordered_[start[bucket(i)]++] = orbits_[i];
  orbits_.swap(reordered_);
  for (std::size_t i = 0; i < n; ++i) orbits_[i]->systemIndex_ = static_cast<int>(i);
}

void OrbitSystem::RunBatch(const Clock& clock) {
  if (++batchesSinceOrder_ >= kBatchesPerOrder) {
    batchesSinceOrder_ = 0;
    OrderByIterations();
  }
  preparedClock_ = &clock;
  preparedFrame_ = clock.frameCount;
  const double dt = TicksToSeconds(clock.deltaTime);
  const std::size_t n = orbits_.size();
  data_.Resize(n);
  answers_.resize(n);
  batched_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CelestialOrbit& o = *orbits_[i];
    Answer& a = answers_[i];
    a.ready = o._simulate && o.IsClosed() && o.Enabled();
    if (!a.ready) {  // a lane that is done at once
      data_.M[i] = 0;
      data_.e[i] = 0;
      continue;
    }
    a.revision = o.revision_;
    a.timeScale = o.timeScale;
    data_.M[i] = o.NextClosedAnomaly(dt);
    data_.e[i] = o._eccentricity;
    ++batched_;
  }
  KeplerBatch::SolveClosed(data_);
  for (std::size_t i = 0; i < n; ++i) {
    Answer& a = answers_[i];
    a.ready = a.ready && data_.ok[i];  // a failed solve is left to the orbit, which logs it
    a.anomaly = data_.M[i];
    a.E = data_.E[i];
    a.sinE = data_.sinE[i];
    a.cosE = data_.cosE[i];
  }
}

}  // namespace vel
