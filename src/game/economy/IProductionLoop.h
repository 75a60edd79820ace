// What pop-ups ask of the production loop on "MainContainer": the main scene's GameDataManager,
// or the single-planet scene's SPDataMananger. Production and wallet in wallet units; a save of
// the live record. Until a scene provides it, production and the wallet read 0 and nothing is
// paid.
#pragma once

#include "platform/services.h"

namespace vel {

class IProductionLoop {
  VEL_FACE(IProductionLoop, "GameDataManager")
 public:
  virtual ~IProductionLoop() = default;
  // Atoms per second, in wallet units.
  virtual int GetAllAtomProduct() { return 0; }
  // Adds atoms to the wallet (held at 2147483646 past the 32-bit range).
  virtual void AddAtom(int /*add*/) {}
  // The live wallet.
  virtual int GetAtomCount() const { return 0; }
  // Stores the live record now.
  virtual void SaveDataOnce() {}
};

}  // namespace vel
