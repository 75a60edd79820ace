// What the roster and the production loop ask of a body's layered model: place a saved body at
// its grade, grow it by pieces, and whether a model it needs is still loading. The model
// components on the first child of each body slot implement it (`BasePlanetScript`).
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

class IPlanetModel {
  VEL_FACE(IPlanetModel, "BasePlanetScript")
 public:
  virtual ~IPlanetModel() = default;
  // A saved body at `grade`, before the model's first frame.
  virtual void InitData(int /*grade*/, const std::string& /*name*/) {}
  // Grows the model by `num` grades; the roster passes alreadyAdd false.
  virtual void AddPieces(int /*num*/, bool /*alreadyAdd*/) {}
  // True while a model the body needs right now is loading; upgrades wait for it.
  virtual bool IsWaitingLoad() const { return false; }
};

}  // namespace vel
