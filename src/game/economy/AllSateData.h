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
};

void to_json(Json& j, const AllSateData& r);
void from_json(const Json& j, AllSateData& r);

}  // namespace vel
