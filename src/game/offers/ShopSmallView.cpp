// The small shop: a video for 20 diamonds, and the way to the diamond shop.
#include "game/offers/ShopSmallView.h"

#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Offers diamonds for a video through the base view's ad button, and adds a second button that
// swaps this pop-up for the view at diamondShopPath.
VEL_REGISTER_COMPONENT(ShopSmallView, [](auto& f) {
  OfferView::AddOfferFields<ShopSmallView>(f);
  f.Add("shopBtn", &ShopSmallView::shopBtn);
  f.Add("diamondShopPath", &ShopSmallView::diamondShopPath);
});

VEL_REGISTER_ACTIONS(ShopSmallView, [](auto& a) {
  a.Add("ClickAdsBtn", &ShopSmallView::ClickAdsBtn)
      .Add("ClickShopBtn", &ShopSmallView::ClickShopBtn)
      .Add("ClickCloseBtn", &ShopSmallView::ClickCloseBtn);
});

void ShopSmallView::onStart() {
  // Empty terms leave the title and description as the template has them.
  OpenOffer(false, "", "");
  if (shopBtn)
    SetShown(shopBtn->GetNode(), Resources::Exists(diamondShopPath, AssetKind::Template));
}

void ShopSmallView::ClickShopBtn() {
  if (IsClosed()) return;
  // Read before Close, which gives up this view's node; the new view needs the same parent.
  Node* parent = GetNode()->Parent();
  Close();
  // This pop-up is already closed here, so a failed opening is only logged.
  if (!Resources::InstantiateView(diamondShopPath, parent))
    Log("ShopSmallView: the diamond shop cannot open from '" + diamondShopPath + "'");
}

}  // namespace vel
