// The new progress record and access to its per-galaxy planet lists.
#include "game/progress/AllPlanetData.h"

namespace vel {

AllPlanetData AllPlanetData::NewRecord(int galaxyResetLevel) {
  AllPlanetData r;
  r.level = 1;
  r.ex = 0;
  r.atomNum = 100;
  r.atomNumLevel = 1;
  r.galaxyLevel = galaxyResetLevel;
  return r;
}

std::vector<PlanetData>* AllPlanetData::PlanetList(int galaxyIndex) {
  // The pointer leads into this record, so changes through it change the record, and it must not
  // outlive it.
  switch (galaxyIndex) {
    case 1:
      return &planetList1;
    case 2:
      return &planetList2;
    case 3:
      return &planetList3;
    case 4:
      return &planetList4;
    case 5:
      return &planetList5;
    case 6:
      return &planetList6;
    default:
      return nullptr;
  }
}

const std::vector<PlanetData>* AllPlanetData::PlanetList(int galaxyIndex) const {
  // Dropping const is harmless here: the other overload just picks an address, and the result
  // becomes const again on return.
  return const_cast<AllPlanetData*>(this)->PlanetList(galaxyIndex);
}

}  // namespace vel
