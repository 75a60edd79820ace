// The twin sun of galaxy 2: every layer is two models, A and B, either side of the body's
// centre, filled and swapped together. Piece i of a layer goes to A when i is even and to B when
// it is odd, as child i / 2; once A has no such child the piece goes to B, so a layer with an odd
// count ends on B. Models load in the background as for a planet; the next layer's pair is
// preloaded and a swap waits for it with the loading flag set.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/models/BasePlanetScript.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace vel {

class Sun_Double_Script : public BasePlanetScript {
  VEL_COMPONENT(Sun_Double_Script)
 public:
  static constexpr int kParts = 2;
  std::vector<Ref<Node>> planetSeperates = std::vector<Ref<Node>>(kParts);
  std::vector<Ref<Node>> planetWholes = std::vector<Ref<Node>>(kParts);
  std::vector<Ref<Node>> glowParticles;
  Ref<Node> outFireEffect;
  int grade = 0;
  int stage = 0;
  int curPieceCount = 0;
  std::span<const int> pieces;
  std::string planetName = "2_Planet1_Layer";
  std::string palnetNameB = "2_Planet1_LayerB";
  bool isDataLoaded = false;
  int radius = 200;
  int maxStage = 4;
  int planetIndex = 0;
  // Model A of stage s under key s, model B under -s.
  std::map<int, bool> preloadDict;
  std::map<int, Ref<Node>> preloadGos;

  static constexpr std::array<Vector3, kParts> kPlaces = {Vector3{0, 0, 10.8f},
                                                          Vector3{0, 0, -10.8f}};

  void InitData(int _grade, const std::string& _name) override;
  void AddPieces(int num, bool alreadyAdd) override;
  void onStart() override;

  void PreloadPlanet(int _stage);
  void SwapPlanet();
  Routine LoadSeperateModel(std::string name, int _stage, std::function<void()> callback);
  Routine LoadWholeModel(std::string name, int _stage, std::function<void()> callback);
  Routine WaitingLoadModel(std::string name, int _stage, std::function<void()> doneAction);

  // The model and child of piece `index` of the current layer (null when there is none).
  Node* PieceAt(int index) const;
  std::string SeperatePath(int part, int s) const;
  std::string WholePath(int part, int s) const;

 private:
  const std::string& NameOf(int part) const { return part == 0 ? planetName : palnetNameB; }
  int LayerPieceTotal() const;
  void FlyIn(int index) { FlyInLocal(PieceAt(index), static_cast<float>(radius)); }
  void ShowFirstPieces(int count);
  void TakeSeperates(int s);
  void SetGlows(float scale) { ScaleAll(glowParticles, scale); }
  void ShowFire();
  Node* Place(Node* made, int part, bool visible);
};

}  // namespace vel
