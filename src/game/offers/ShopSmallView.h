// The small shop ("Views/Main/ShopSmallView"): 20 diamonds for a video (no subscriber
// shortcut), and a link to the diamond shop, shown only when that screen's template exists.
#pragma once

#include <string>

#include "game/offers/OfferView.h"

namespace vel {

class ShopSmallView : public OfferView {
  VEL_COMPONENT(ShopSmallView)
 public:
  static constexpr const char* kPath = "Views/Main/ShopSmallView";

  Ref<Button> shopBtn;
  std::string diamondShopPath = "Views/Main/ShopCanvas";

  void onStart() override;
  // Opens the diamond shop over the same screen and closes this view.
  void ClickShopBtn();

 protected:
  void WatchVideo() override { Screen().ShowShopSmallAds(); }
};

}  // namespace vel
