// The table of what the store sells: the eight product ids and what each grants. Amounts come
// from this table only, never from a purchase's receipt; a product id not listed here is refused.
#pragma once

#include <array>
#include <string_view>

namespace vel {

struct IapProduct {
  enum class Kind { Diamonds, RemoveAds, SubsWeek, SubsMonth };
  std::string_view id;
  Kind kind;
  int diamonds;  // a pack's diamonds, or a subscription's one-off bonus; 0 for ad removal
  int tier;      // a pack's place in the shop (1..5), for analytics; 0 otherwise
};

class IapProducts {
 public:
  static constexpr const char* ID_diamond_500 = "iap.500diamonds";
  static constexpr const char* ID_diamond_1800 = "iap.1800diamonds";
  static constexpr const char* ID_diamond_3000 = "iap.3000diamonds";
  static constexpr const char* ID_diamond_7000 = "iap.7000diamonds";
  static constexpr const char* ID_diamond_20000 = "iap.20000diamonds";
  static constexpr const char* ID_remove_ads = "velunara.removeads";
  static constexpr const char* ID_subs_week = "velunara.subs.week";
  static constexpr const char* ID_subs_month = "velunara.subs.month";

  // Bonus diamonds paid once with each subscription purchase.
  static constexpr int kSubsWeekBonus = 150;
  static constexpr int kSubsMonthBonus = 250;

  static const std::array<IapProduct, 8>& All();
  // The product with this id; null for any other id.
  static const IapProduct* Find(std::string_view productId);
  // The diamond pack of exactly `count` diamonds; null for any other count.
  static const IapProduct* Pack(int count);
  // Ad removal and subscriptions: owned for good, so a restore reports them.
  static bool IsOwned(const IapProduct& product) {
    return product.kind != IapProduct::Kind::Diamonds;
  }
};

}  // namespace vel
