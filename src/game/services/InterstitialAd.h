// An interstitial unit: made with its placement id over the bridge of the platform, filled and
// shown; each event runs its callback (when set) on the main thread, in the dispatcher's frame
// after the bridge reported it. Events of a destroyed unit are ignored.
#pragma once

#include <functional>
#include <memory>

#include "game/services/IInterstitialAdBridge.h"

namespace vel {

class InterstitialAd {
 public:
  explicit InterstitialAd(int placementId);
  InterstitialAd(int placementId, std::unique_ptr<IInterstitialAdBridge> bridge);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> InterstitialAdPresent, InterstitialAdClicked, InterstitialAdDismissed;
  std::function<void(int errorCode)> InterstitialAdShowError;

  void FillAd();
  void ShowAd();
  int PlacementId() const { return placementId_; }

 private:
  struct Sink;
  void Raise(const AdEvent& e);

  int placementId_;
  std::unique_ptr<IInterstitialAdBridge> bridge_;
  std::shared_ptr<Sink> sink_;
};

}  // namespace vel
