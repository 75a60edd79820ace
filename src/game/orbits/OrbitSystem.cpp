// The registry of active orbits and the frame's batch solve.
#include "game/orbits/OrbitSystem.h"

#include "game/orbits/CelestialOrbit.h"

namespace vel {

OrbitSystem& OrbitSystem::Instance() {
  static OrbitSystem system;
  return system;
}

void OrbitSystem::Add(CelestialOrbit* orbit) {
  if (orbit->systemIndex_ >= 0) return;
  orbit->systemIndex_ = static_cast<int>(orbits_.size());
  orbits_.push_back(orbit);
}

void OrbitSystem::Remove(CelestialOrbit* orbit) {
  int i = orbit->systemIndex_;
  if (i < 0) return;
  orbit->systemIndex_ = -1;
  CelestialOrbit* last = orbits_.back();
  orbits_.pop_back();
  if (last != orbit) {
    orbits_[static_cast<size_t>(i)] = last;
    last->systemIndex_ = i;
  }
  if (orbits_.empty()) preparedClock_ = nullptr;
}

void OrbitSystem::PrepareFrame(const Clock& clock) {
  if (preparedClock_ == &clock && preparedFrame_ == clock.frameCount) return;
  preparedClock_ = &clock;
  preparedFrame_ = clock.frameCount;
  const double dt = TicksToSeconds(clock.deltaTime);
  batched_.clear();
  data_.M.clear();
  data_.e.clear();
  for (CelestialOrbit* o : orbits_) {
    if (!o->_simulate || !o->IsClosed() || !o->Enabled()) continue;
    CelestialOrbit::Pending& p = o->pending_;
    p.clock = &clock;
    p.frame = clock.frameCount;
    p.revision = o->revision_;
    p.timeScale = o->timeScale;
    p.anomaly = o->NextClosedAnomaly(dt);
    p.solved = false;
    batched_.push_back(o);
    data_.M.push_back(p.anomaly);
    data_.e.push_back(o->_eccentricity);
  }
  data_.Resize(batched_.size());
  KeplerBatch::SolveClosed(data_);
  for (size_t i = 0; i < batched_.size(); ++i) {
    CelestialOrbit* o = batched_[i];
    if (!data_.ok[i]) continue;  // a failed solve is left to the orbit, which logs it
    CelestialOrbit::Pending& p = o->pending_;
    p.E = data_.E[i];
    p.sinE = data_.sinE[i];
    p.cosE = data_.cosE[i];
    p.solved = true;
  }
}

}  // namespace vel
