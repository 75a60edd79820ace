// The time-machine bonus offer ("Views/Main/BonusAdsView"): 300 s of production at once (boosted
// while a boost runs) for a video or 20 diamonds. Until the pacing clock lets the bonus bar
// show, a countdown to it stands in for the buttons. Pressing the video button puts the next
// bonus 70 s away, whether or not the video is then watched to its end.
#pragma once

#include "game/offers/OfferView.h"

namespace vel {

class BonusAdsView : public OfferView {
  VEL_COMPONENT(BonusAdsView)
 public:
  static constexpr const char* kPath = "Views/Main/BonusAdsView";
  static constexpr int kAfterPress = -70;

  Ref<Text> bonusNumText;

  void onStart() override;
  // The amount, each time the view shows.
  void onActivate() override;

 protected:
  void WatchVideo() override;
  void PayNow() override { Screen().BonusAdsSucc(); }
  bool HasDiamondPrice() const override { return true; }
  void OnCountdownEnd() override;
};

}  // namespace vel
