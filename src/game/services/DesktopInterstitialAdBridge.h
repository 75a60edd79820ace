// The desktop's interstitial: ready after the script's fill delay; a show presents a sponsor
// break and reports dismissed when it closes; showing one that is not ready, or the script's
// error outcome, reports a show error.
#pragma once

#include <memory>

#include "game/services/DesktopAdUnit.h"
#include "game/services/IInterstitialAdBridge.h"

namespace vel {

class DesktopInterstitialAdBridge : public IInterstitialAdBridge {
 public:
  void Create(int placementId, AdEventSink sink) override;
  void FillAd() override;
  void ShowAd() override;
  void Destroy() override { unit_->disposed = true; }

 private:
  std::shared_ptr<DesktopAdUnit> unit_ = std::make_shared<DesktopAdUnit>();
};

}  // namespace vel
