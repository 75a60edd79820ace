// One row of the upgrade list: the planet's row id, name term and picture from the galaxy's row
// table, and what the list computes for it from the live record at each redraw.
#pragma once

#include <string>

#include "platform/json.h"

namespace vel {

struct ShopListEnity {
  std::string id;
  std::string name;   // localization term of the planet's name
  std::string cover;  // resource path of the row's picture
  // Computed from the live record:
  bool isLocked = true;  // planet not yet unlocked
  int grade = 0;
  int product = 0;       // galaxy units per second
  int upgradeMoney = 0;  // price of the next upgrade, galaxy units
  bool isMoneyEnough = false;
  bool isMaxGrade = false;

  bool operator==(const ShopListEnity&) const = default;

  // The stored fields, in stored order.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &ShopListEnity::id),
                      Field("name", &ShopListEnity::name),
                      Field("cover", &ShopListEnity::cover),
                      Field("isLocked", &ShopListEnity::isLocked),
                      Field("grade", &ShopListEnity::grade),
                      Field("product", &ShopListEnity::product),
                      Field("upgradeMoney", &ShopListEnity::upgradeMoney),
                      Field("isMoneyEnough", &ShopListEnity::isMoneyEnough),
                      Field("isMaxGrade", &ShopListEnity::isMaxGrade)};
  }
};

}  // namespace vel
