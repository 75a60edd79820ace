// Anchors the simulation interface's virtual table in one object file.
#include "game/orbits/ISimulation.h"

namespace vel {

ISimulation::~ISimulation() = default;

}  // namespace vel
