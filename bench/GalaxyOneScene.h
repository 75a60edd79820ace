// The real galaxy-1 main scene for benchmarks: a stored record whose nine bodies stand at a
// chosen grade, loaded as the game loads it.
#pragma once

#include <numeric>

#include "engine/core/Engine.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/GameData.h"

namespace vel::bench {

// Stores a galaxy-1 record whose nine bodies stand at `grade(slot)` and loads the main scene.
template <class F>
void LoadGalaxyOne(Engine& engine, F grade) {
  GameData::SetCurrentGalaxyIndex(1);
  GameData::UnlockedGalaxyLastPlanet(1);
  AllPlanetData record = AllPlanetData::NewRecord(1);
  for (int i = 0; i < 9; ++i) {
    PlanetData p;
    p.index = i;
    p.Name = GameData::PLANETS_NAME[static_cast<size_t>(i)];
    p.grade = grade(i);
    record.planetList1.push_back(p);
  }
  GameData::SaveDataWhenLeave(record);
  engine.Scenes().LoadSceneNow("MyGame");
  engine.RunFrames(5);  // start hooks and every body's background loads
}

// Half-way through the layer before the last (a layer other than the first shows the whole
// model of the layer below under its pieces).
inline int MidLayer(int slot) {
  auto t = GameData::GetPlanetPiecesIn(1, slot);
  size_t layer = t.size() - 2;
  return std::accumulate(t.begin(), t.begin() + static_cast<long>(layer), 0) + t[layer] / 2;
}

}  // namespace vel::bench
