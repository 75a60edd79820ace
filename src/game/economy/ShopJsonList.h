// A galaxy's upgrade-list rows as shipped: {"data": [row, ...]} in planet-index order.
#pragma once

#include <vector>

#include "game/economy/ShopListEnity.h"
#include "platform/json.h"

namespace vel {

struct ShopJsonList {
  std::vector<ShopListEnity> data;
};

void to_json(Json& j, const ShopJsonList& l);
void from_json(const Json& j, ShopJsonList& l);

}  // namespace vel
