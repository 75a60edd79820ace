// A big bang controller of the same role as CamBigbangMove, for a scene that carries it in its
// place: the counter reads "{0}/100" in one colour, a tap also hands the count to the cloud, and
// the finish leaves the cloud and the burst alone (camera away, tutorial end, "MyGame").
#pragma once

#include "game/intro/CamBigbangMove.h"

namespace vel {

class CamBigbangMove3 : public CamBigbangMove {
  VEL_COMPONENT(CamBigbangMove3)
 public:
  std::string Counter(int count) const override { return std::to_string(count) + "/100"; }
  void TapCreateAtom() override;

 protected:
  void Burst() override {}
};

}  // namespace vel
