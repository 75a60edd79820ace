// The product table (see IapProducts.h).
#include "game/shop/IapProducts.h"

namespace vel {

// Holds the fixed list of sellable products and finds entries in it by a linear scan, either by
// product id or by diamond count. Both lookups return pointers into the one static table, so a
// result stays valid for the whole run and is not freed.
const std::array<IapProduct, 8>& IapProducts::All() {
  using K = IapProduct::Kind;
  static constexpr std::array<IapProduct, 8> kTable = {{
      {ID_diamond_500, K::Diamonds, 500, 1},
      {ID_diamond_1800, K::Diamonds, 1800, 2},
      {ID_diamond_3000, K::Diamonds, 3000, 3},
      {ID_diamond_7000, K::Diamonds, 7000, 4},
      {ID_diamond_20000, K::Diamonds, 20000, 5},
      {ID_remove_ads, K::RemoveAds, 0, 0},
      {ID_subs_week, K::SubsWeek, kSubsWeekBonus, 0},
      {ID_subs_month, K::SubsMonth, kSubsMonthBonus, 0},
  }};
  return kTable;
}

const IapProduct* IapProducts::Find(std::string_view productId) {
  for (const IapProduct& p : All())
    if (p.id == productId) return &p;
  return nullptr;
}

const IapProduct* IapProducts::Pack(int count) {
  // The kind is tested too, so Pack(150) is null although the weekly subscription carries 150
  // diamonds.
  for (const IapProduct& p : All())
    if (p.kind == IapProduct::Kind::Diamonds && p.diamonds == count) return &p;
  return nullptr;
}

}  // namespace vel
