// Access to the per-galaxy satellite lists.
#include "game/economy/AllSateData.h"

namespace vel {

// Maps a galaxy index onto the member list itself, so writes through the pointer change the
// record; the const overload can share this lookup because it modifies nothing.
std::vector<SateData>* AllSateData::SateList(int galaxyIndex) {
  switch (galaxyIndex) {
    case 1:
      return &sateDataList1;
    case 2:
      return &sateDataList2;
    case 3:
      return &sateDataList3;
    case 4:
      return &sateDataList4;
    case 5:
      return &sateDataList5;
    case 6:
      return &sateDataList6;
    default:
      return nullptr;
  }
}

const std::vector<SateData>* AllSateData::SateList(int galaxyIndex) const {
  return const_cast<AllSateData*>(this)->SateList(galaxyIndex);
}

}  // namespace vel
