// What a tap in the single-planet scene asks of that scene's data manager (`SPDataMananger`):
// the current production, the boost multiplier and the wallet. Until the single-planet mode
// exists, a tap there pays nothing.
#pragma once

#include "platform/services.h"

namespace vel {

class ISPDataManager {
  VEL_FACE(ISPDataManager, "SPDataMananger")
 public:
  virtual ~ISPDataManager() = default;
  // Atoms per second of the planet, in wallet units.
  virtual int GetAllAtomProduct() { return 0; }
  // 1 normally, 3 or more while the boost runs.
  virtual float GetMoneyBonusMulti() const { return 1.0f; }
  virtual void AddAtom(int /*add*/) {}
};

}  // namespace vel
