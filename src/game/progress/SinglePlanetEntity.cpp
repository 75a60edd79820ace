// The default single-planet record.
#include "game/progress/SinglePlanetEntity.h"

namespace vel {

// Builds the starter record: four parts at grade 0 of 300, and 200 in the wallet.
SinglePlanetEntity SinglePlanetEntity::DefaultRecord() {
  SinglePlanetEntity e;
  e.id = 10001;
  e.type = 1;
  e.name = "XYZ-123";
  e.canRename = 0;
  e.moneyNum = 200;
  e.grades = {0, 0, 0, 0};
  e.maxGrades = {300, 300, 300, 300};
  e.spritePath = "Sprites/SP1";
  return e;
}

}  // namespace vel
