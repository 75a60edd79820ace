// JSON form of the satellite record and access to its per-galaxy lists.
#include "game/economy/AllSateData.h"

namespace vel {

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

void to_json(Json& j, const AllSateData& r) {
  j = Json::object();
  j["sateDataList1"] = r.sateDataList1;
  j["sateDataList2"] = r.sateDataList2;
  j["sateDataList3"] = r.sateDataList3;
  j["sateDataList4"] = r.sateDataList4;
  j["sateDataList5"] = r.sateDataList5;
  j["sateDataList6"] = r.sateDataList6;
}

void from_json(const Json& j, AllSateData& r) {
  ReadField(j, "sateDataList1", r.sateDataList1);
  ReadField(j, "sateDataList2", r.sateDataList2);
  ReadField(j, "sateDataList3", r.sateDataList3);
  ReadField(j, "sateDataList4", r.sateDataList4);
  ReadField(j, "sateDataList5", r.sateDataList5);
  ReadField(j, "sateDataList6", r.sateDataList6);
}

}  // namespace vel
