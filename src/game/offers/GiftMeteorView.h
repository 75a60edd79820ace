// The gift pop-up of a flying meteor, comet or aerolite ("Views/Main/GiftMeteorView"): 40 s of
// production for a meteor (x3 with a video), 60 s for a comet (x2), 5 or 10 diamonds for an
// aerolite (x3). Closing pays the plain gift; a video pays the multiplied one when watched to
// its end and the plain one when it fails or is closed early. Whichever way, the gift is paid
// once, through the screen's fly-in, and the pop-up is gone at once.
#pragma once

#include "game/offers/OfferMath.h"
#include "game/offers/OfferView.h"

namespace vel {

class GiftMeteorView : public OfferView {
  VEL_COMPONENT(GiftMeteorView)
 public:
  static constexpr const char* kPath = "Views/Main/GiftMeteorView";
  static constexpr float kOpenSeconds = 0.6f;

  int starType = 0;
  int totalAmount = 0;
  int totalMulti = 3;
  Ref<Text> bonusNumText, adsMultiText;
  Ref<Node> atomImg, diamondImg;

  void onStart() override;
  // The kind of gift (OfferMath::kMeteor, kComet, kAerolite) and its amount from the production
  // now; an aerolite draws 5 or 10 diamonds.
  void SetType(int type);
  void ClickCloseGift();

  // Pays `gift` (`withVideo`: multiplied) through the screen's fly-in.
  static void PayGift(const OfferMath::Gift& gift, bool withVideo);

 protected:
  void WatchVideo() override;
  void PayNow() override { PayGift(Gift(), true); }

 private:
  OfferMath::Gift Gift() const {
    return {totalAmount, totalMulti, starType == OfferMath::kAerolite};
  }
};

}  // namespace vel
