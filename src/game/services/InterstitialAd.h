// An interstitial unit: made with its placement id over the bridge of the platform, filled and
// shown; each event runs its callback (when set) on the main thread, in the dispatcher's frame
// after the bridge reported it. An event without a callback is not even queued, and events of a
// destroyed unit are ignored (AdEventGate).
#pragma once

#include <functional>
#include <memory>

#include "game/services/AdEventGate.h"
#include "game/services/IInterstitialAdBridge.h"

namespace vel {

class InterstitialAd {
  AdEventGate gate_;  // before the callbacks, which keep its listening mask

 public:
  explicit InterstitialAd(int placementId);
  InterstitialAd(int placementId, std::unique_ptr<IInterstitialAdBridge> bridge);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  AdCallback<> InterstitialAdPresent{gate_.Listening(), AdEvent::Kind::Present};
  AdCallback<> InterstitialAdClicked{gate_.Listening(), AdEvent::Kind::Clicked};
  AdCallback<> InterstitialAdDismissed{gate_.Listening(), AdEvent::Kind::Dismissed};
  AdCallback<int> InterstitialAdShowError{gate_.Listening(), AdEvent::Kind::ShowError};

  void FillAd();
  void ShowAd();
  int PlacementId() const { return placementId_; }

 private:
  void Raise(const AdEvent& e);

  int placementId_;
  std::unique_ptr<IInterstitialAdBridge> bridge_;
};

}  // namespace vel
