// The registry of active orbits and the frame's batch solve.
#include "game/orbits/OrbitSystem.h"

#include "game/orbits/CelestialOrbit.h"

namespace vel {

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

void OrbitSystem::RunBatch(const Clock& clock) {
  preparedClock_ = &clock;
  preparedFrame_ = clock.frameCount;
  const double dt = TicksToSeconds(clock.deltaTime);
  const std::size_t n = orbits_.size();
  data_.Resize(n);
  revision_.resize(n);
  timeScale_.resize(n);
  ready_.resize(n);
  batched_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CelestialOrbit& o = *orbits_[i];
    const bool simulated = o._simulate && o.IsClosed() && o.Enabled();
    ready_[i] = simulated ? 1 : 0;
    if (!simulated) {  // a lane that is done at once
      data_.M[i] = 0;
      data_.e[i] = 0;
      continue;
    }
    revision_[i] = o.revision_;
    timeScale_[i] = o.timeScale;
    data_.M[i] = o.NextClosedAnomaly(dt);
    data_.e[i] = o._eccentricity;
    ++batched_;
  }
  KeplerBatch::SolveClosed(data_);
  // A failed solve is left to the orbit, which logs it.
  for (std::size_t i = 0; i < n; ++i) ready_[i] &= data_.ok[i];
}

}  // namespace vel
