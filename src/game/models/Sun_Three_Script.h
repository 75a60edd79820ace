// The triple sun of galaxy 3: every layer is three models, A, B and C, around the body's centre
// (a MultiPartSunScript). Piece i of a layer goes to model i mod 3 as child i / 3. Its models
// load at once when needed (no preloading, so it never sets the loading flag); a swap destroys
// the models it replaces straight away.
#pragma once

#include <array>
#include <string>

#include "game/models/MultiPartSunScript.h"

namespace vel {

class Sun_Three_Script : public MultiPartSunScript {
  VEL_COMPONENT(Sun_Three_Script)
 public:
  static constexpr int kParts = 3;
  static constexpr std::array<Vector3, kParts> kPlaces = {Vector3{0, 0, 10}, Vector3{8.66f, 0, -5},
                                                          Vector3{-8.66f, 0, -5}};
  std::string planetNameB = "3_Planet1_LayerB";
  std::string planetNameC = "3_Planet1_LayerC";

  Sun_Three_Script() : MultiPartSunScript(3, kPlaces, false, "3_Planet1_Layer") {}

 protected:
  const std::string& NameOf(int part) const override {
    return part == 0 ? planetName : part == 1 ? planetNameB : planetNameC;
  }
};

}  // namespace vel
