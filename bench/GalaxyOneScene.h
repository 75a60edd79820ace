// The real galaxy-1 main scene for benchmarks: a stored record whose nine bodies stand at a
// chosen grade, loaded as the game loads it.
#pragma once

#include <numeric>

#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/GameData.h"
#include "platform/ui.h"

namespace vel::bench {

// Stores a galaxy-1 record whose nine bodies stand at `grade(slot)`, for the main scene to load.
template <class F>
void StoreGalaxyOne(F grade) {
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
}

// Stores a galaxy-1 record whose nine bodies stand at `grade(slot)` and loads the main scene.
template <class F>
void LoadGalaxyOne(Engine& engine, F grade) {
  StoreGalaxyOne(grade);
  engine.Scenes().LoadSceneNow("MyGame");
  engine.RunFrames(5);  // start hooks and every body's background loads
}

// Opens `renderer` and brings up the main scene as a player first sees it settled: the bodies at
// `grade(slot)`, the opening camera flight landed and the first day's check-in collected (it
// covers the screen), so frames draw the scene itself and taps reach the play area. False, with
// the reason in `error`, when no offscreen context opens.
template <class F>
bool OpenMainScene(Engine& engine, OffscreenRenderer& renderer, F grade, std::string& error) {
  if (!renderer.Open(engine.AssetsDir(), error)) return false;
  LoadGalaxyOne(engine, grade);
  engine.Advance(3.0);
  if (Node* collect = SceneManager::Find("Canvas/CheckInView/Panel/CheckBtn"))
    if (auto* b = collect->GetComponent<Button>();
        b && collect->ActiveInHierarchy() && b->IsInteractable())
      b->Press();
  engine.Advance(1.0);
  return true;
}

// Half-way through the layer before the last (a layer other than the first shows the whole
// model of the layer below under its pieces).
inline int MidLayer(int slot) {
  auto t = GameData::GetPlanetPiecesIn(1, slot);
  size_t layer = t.size() - 2;
  return std::accumulate(t.begin(), t.begin() + static_cast<long>(layer), 0) + t[layer] / 2;
}

}  // namespace vel::bench
