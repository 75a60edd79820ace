// The production boost offer ("Views/Main/BoostAdsView"): 300 s of boosted production (300 + 20
// per satellite percent), or 360 s more on a running boost, for a video or 20 diamonds. With
// more than 660 s left only the countdown shows; with 1 to 660 s left the buttons show beside
// the countdown and the description reads "+6 min".
#pragma once

#include "game/offers/OfferView.h"

namespace vel {

class BoostAdsView : public OfferView {
  VEL_COMPONENT(BoostAdsView)
 public:
  static constexpr const char* kPath = "Views/Main/BoostAdsView";
  static constexpr int kTimerOnlyAbove = 660;
  enum class Mode { Normal, TipTime, Timer };

  Ref<Text> percentText;
  Ref<Node> tipTimeGo;  // the group around tipTimeText
  Mode mode = Mode::Normal;

  void onStart() override;
  // The mode for `left` seconds of boost.
  static Mode ModeFor(int left);

 protected:
  void WatchVideo() override { Screen().ShowBoostAds(); }
  void PayNow() override { Screen().BoostAdsSucc(); }
  bool HasDiamondPrice() const override { return true; }
  void OnCountdownStep(int left, const std::string& clock) override;
  void OnCountdownEnd() override { Show(Mode::Normal); }

 private:
  void Show(Mode m);
};

}  // namespace vel
