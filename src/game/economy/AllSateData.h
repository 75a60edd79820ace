// Every galaxy's satellites as one stored record: six lists, one per galaxy.
#pragma once

#include <vector>

#include "game/economy/SateData.h"
#include "platform/json.h"

namespace vel {

struct AllSateData {
  std::vector<SateData> sateDataList1;
  std::vector<SateData> sateDataList2;
  std::vector<SateData> sateDataList3;
  std::vector<SateData> sateDataList4;
  std::vector<SateData> sateDataList5;
  std::vector<SateData> sateDataList6;

  // The list of galaxy 1..6; null for any other index.
  std::vector<SateData>* SateList(int galaxyIndex);
  const std::vector<SateData>* SateList(int galaxyIndex) const;

  bool operator==(const AllSateData&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("sateDataList1", &AllSateData::sateDataList1),
                      Field("sateDataList2", &AllSateData::sateDataList2),
                      Field("sateDataList3", &AllSateData::sateDataList3),
                      Field("sateDataList4", &AllSateData::sateDataList4),
                      Field("sateDataList5", &AllSateData::sateDataList5),
                      Field("sateDataList6", &AllSateData::sateDataList6)};
  }
};

}  // namespace vel
