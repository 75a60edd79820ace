// A banner unit: made with its placement id and position over the bridge of the platform, loaded,
// shown and hidden; each event runs its callback (when set) on the main thread, in the
// dispatcher's frame after the bridge reported it; none after Dispose.
#pragma once

#include <memory>

#include "game/services/AdEventGate.h"
#include "game/services/IBannerAdBridge.h"

namespace vel {

class BannerAd {
  AdEventGate gate_;  // before the callbacks, which keep its listening mask

 public:
  BannerAd(int placementId, AdPosition position);
  BannerAd(int placementId, AdPosition position, std::unique_ptr<IBannerAdBridge> bridge);
  ~BannerAd() { Dispose(); }
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;

  AdCallback<> BannerAdLoaded{gate_.Listening(), AdEvent::Kind::Loaded};
  AdCallback<> BannerAdClicked{gate_.Listening(), AdEvent::Kind::Clicked};
  AdCallback<int> BannerAdError{gate_.Listening(), AdEvent::Kind::Failed};

  void LoadAd() { bridge_->LoadAd(); }
  void Show() { bridge_->Show(); }
  void HideAd() { bridge_->HideAd(); }
  void Dispose();

 private:
  void Raise(const AdEvent& e);
  std::unique_ptr<IBannerAdBridge> bridge_;
  bool disposed_ = false;
};

}  // namespace vel
