// What a pop-up placed under the galaxy map's screen asks of it: whether the Orion galaxy is far
// enough for the black hole's universe reset. `GalaxyView` implements it; a parent without it
// answers no.
#pragma once

#include "platform/services.h"

namespace vel {

class IGalaxyMap {
  VEL_FACE(IGalaxyMap, "GalaxyView")
 public:
  virtual ~IGalaxyMap() = default;
  virtual bool IfOrionGalaxyUnlocked() const { return false; }
};

}  // namespace vel
