// The triple sun of galaxy 3: every layer is three models, A, B and C, around the body's centre.
// Piece i of a layer goes to model i mod 3 as child i / 3. Its models load at once when needed
// (no preloading, so it never sets the loading flag); a swap destroys the models it replaces
// straight away.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/models/BasePlanetScript.h"
#include "platform/math.h"

namespace vel {

class Sun_Three_Script : public BasePlanetScript {
  VEL_COMPONENT(Sun_Three_Script)
 public:
  static constexpr int kParts = 3;
  std::vector<Ref<Node>> planetSeperates = std::vector<Ref<Node>>(kParts);
  std::vector<Ref<Node>> planetWholes = std::vector<Ref<Node>>(kParts);
  std::vector<Ref<Node>> glowParticles;
  Ref<Node> outFireEffect;
  int grade = 0;
  int stage = 0;
  int curPieceCount = 0;
  std::span<const int> pieces;
  std::string planetName = "3_Planet1_Layer";
  std::string planetNameB = "3_Planet1_LayerB";
  std::string planetNameC = "3_Planet1_LayerC";
  bool isDataLoaded = false;
  int radius = 200;
  int maxStage = 4;
  int planetIndex = 0;

  static constexpr std::array<Vector3, kParts> kPlaces = {Vector3{0, 0, 10}, Vector3{8.66f, 0, -5},
                                                          Vector3{-8.66f, 0, -5}};

  void InitData(int _grade, const std::string& _name) override;
  void AddPieces(int num, bool alreadyAdd) override;
  void onStart() override;
  void SwapPlanet();

  Node* PieceAt(int index) const;
  std::string SeperatePath(int part, int s) const;
  std::string WholePath(int part, int s) const;

 private:
  const std::string& NameOf(int part) const;
  void LoadSet(std::vector<Ref<Node>>& into, int s, bool shattered);
  void DestroyModels();
  void FlyIn(int index) { FlyInLocal(PieceAt(index), static_cast<float>(radius)); }
  void SetGlows(float scale) { ScaleAll(glowParticles, scale); }
  void ShowFire();
};

}  // namespace vel
