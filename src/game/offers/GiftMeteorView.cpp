// The meteor gift pop-up: amount by kind, plain or multiplied payout.
#include "game/offers/GiftMeteorView.h"

#include "game/economy/IProductionLoop.h"
#include "game/hud/MoneyText.h"
#include "game/offers/VideoPayout.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/services.h"

namespace vel {

// Shows a meteor's gift and pays it when the player closes the pop-up or takes the video. SetType
// works out the amount, multiplier and currency, so it has to run before either payout. Both ways
// end in PayGift, which sends diamonds or coins to the main canvas.
VEL_REGISTER_COMPONENT(GiftMeteorView, [](auto& f) {
  using V = GiftMeteorView;
  OfferView::AddOfferFields<V>(f);
  f.Add("bonusNumText", &V::bonusNumText);
  f.Add("adsMultiText", &V::adsMultiText);
  f.Add("atomImg", &V::atomImg);
  f.Add("diamondImg", &V::diamondImg);
});

VEL_REGISTER_ACTIONS(GiftMeteorView, [](auto& a) {
  // ClickCloseBtn is bound to ClickCloseGift, so closing also pays the plain gift.
  a.Add("ClickAdsBtn", &GiftMeteorView::ClickAdsBtn)
      .Add("ClickCloseBtn", &GiftMeteorView::ClickCloseGift);
});

void GiftMeteorView::onStart() { OpenOffer(true, "", "", 0.0f, kOpenSeconds); }

void GiftMeteorView::SetType(int type) {
  starType = type;
  OfferMath::Gift gift = OfferMath::GiftOf(
      type, Services::Get<IProductionLoop>().GetAllAtomProduct(), Random::Range(0, 2) == 1);
  totalAmount = gift.amount;
  totalMulti = gift.multi;
  SetShown(atomImg.Get(), !gift.diamonds);
  SetShown(diamondImg.Get(), gift.diamonds);
  SetText(bonusNumText.Get(),
          "+" + (gift.diamonds ? std::to_string(gift.amount) : MoneyText(gift.amount)));
  SetText(adsMultiText.Get(), "x" + std::to_string(gift.multi));
}

void GiftMeteorView::PayGift(const OfferMath::Gift& gift, bool withVideo) {
  int amount = withVideo ? OfferMath::GiftWithVideo(gift) : gift.amount;
  IMainCanvas& screen = Services::Get<IMainCanvas>();
  if (gift.diamonds)
    screen.ShowDiamondEffect(amount);
  else
    screen.ShowCoinEffect(amount);
}

void GiftMeteorView::ClickCloseGift() {
  // A second press on a closed view must not pay again.
  if (IsClosed()) return;
  // Taken before Close, so the payout does not depend on the view's state afterwards.
  OfferMath::Gift gift = Gift();
  Close();
  PayGift(gift, false);
}

void GiftMeteorView::WatchVideo() {
  OfferMath::Gift gift = Gift();
  // Both callbacks capture the gift alone, not the view, so they can pay after it has closed. A
  // failed video still pays the plain amount.
  auto pay =
      VideoPayout::OnceOrFailure([gift] { PayGift(gift, true); }, [gift] { PayGift(gift, false); });
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

}  // namespace vel
