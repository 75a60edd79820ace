// A galaxy's upgrade-list rows as shipped: {"data": [row, ...]} in planet-index order.
#pragma once

#include <vector>

#include "game/economy/ShopListEnity.h"
#include "platform/json.h"

namespace vel {

struct ShopJsonList {
  std::vector<ShopListEnity> data;

  bool operator==(const ShopJsonList&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() { return std::tuple{Field("data", &ShopJsonList::data)}; }
};

}  // namespace vel
