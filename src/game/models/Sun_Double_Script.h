// The twin sun of galaxy 2: every layer is two models, A and B, either side of the body's
// centre (a MultiPartSunScript). Piece i of a layer goes to A when i is even and to B when it is
// odd, as child i / 2; once A has no such child the piece goes to B, so a layer with an odd
// count ends on B. Models load in the background as for a planet; the next layer's pair is
// preloaded and a swap waits for it with the loading flag set.
#pragma once

#include <array>
#include <string>

#include "game/models/MultiPartSunScript.h"

namespace vel {

class Sun_Double_Script : public MultiPartSunScript {
  VEL_COMPONENT(Sun_Double_Script)
 public:
  static constexpr int kParts = 2;
  static constexpr std::array<Vector3, kParts> kPlaces = {Vector3{0, 0, 10.8f},
                                                          Vector3{0, 0, -10.8f}};
  std::string palnetNameB = "2_Planet1_LayerB";

  Sun_Double_Script() : MultiPartSunScript(2, kPlaces, true, "2_Planet1_Layer") {}

 protected:
  const std::string& NameOf(int part) const override {
    return part == 0 ? planetName : palnetNameB;
  }
};

}  // namespace vel
