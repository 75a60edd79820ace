// Banner events carried to the main thread (see BannerAd.h).
#include "game/services/BannerAd.h"

#include "game/services/AdBridges.h"

namespace vel {

// Gives the bridge a sink drawn from the gate and turns each event that comes back into the
// matching callback, passing the error code on for a failure. A null bridge is replaced by the
// base one, so later calls use the pointer unchecked.
BannerAd::BannerAd(int placementId, AdPosition position)
    : BannerAd(placementId, position, AdBridges::MakeBanner()) {}

BannerAd::BannerAd(int placementId, AdPosition position, std::unique_ptr<IBannerAdBridge> bridge)
    : bridge_(bridge ? std::move(bridge) : std::make_unique<IBannerAdBridge>()) {
  bridge_->Create(placementId, position, gate_.Sink([this](const AdEvent& e) { Raise(e); }));
}

void BannerAd::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Closed before the bridge is disposed, so nothing it reports on the way out reaches a callback.
  gate_.Close();
  bridge_->Dispose();
}

void BannerAd::Raise(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      BannerAdLoaded();
      break;
    case AdEvent::Kind::Clicked:
      BannerAdClicked();
      break;
    case AdEvent::Kind::Failed:
      BannerAdError(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
