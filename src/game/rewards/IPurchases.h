// What screens outside the shop ask of the purchase manager: buy the ad removal, restore earlier
// purchases. The purchase manager implements it; until it exists these calls change nothing.
#pragma once

#include "platform/services.h"

namespace vel {

class IPurchases {
  VEL_FACE(IPurchases, "MyIapManager")

 public:
  virtual ~IPurchases() = default;
  virtual void BuyRemoveAds() {}
  virtual void RestorePurchases() {}
};

}  // namespace vel
