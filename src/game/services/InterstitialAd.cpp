// Interstitial events carried to the main thread (see InterstitialAd.h).
#include "game/services/InterstitialAd.h"

#include "game/services/AdBridges.h"

namespace vel {

// Ties one placement id to one bridge and turns the events that come back through the gate into
// callbacks.
InterstitialAd::InterstitialAd(int placementId)
    : InterstitialAd(placementId, AdBridges::MakeInterstitial()) {}

InterstitialAd::InterstitialAd(int placementId, std::unique_ptr<IInterstitialAdBridge> bridge)
    : placementId_(placementId), bridge_(std::move(bridge)) {
  // From here bridge_ is never null, so filling, showing and destroying need no check.
  if (!bridge_) bridge_ = std::make_unique<IInterstitialAdBridge>();
  // The sink's handler captures this, which is why the unit cannot be copied and must close the
  // gate before it goes.
  bridge_->Create(placementId_, gate_.Sink([this](const AdEvent& e) { Raise(e); }));
}

InterstitialAd::~InterstitialAd() {
  gate_.Close();
  bridge_->Destroy();
}

void InterstitialAd::FillAd() { bridge_->FillAd(); }

void InterstitialAd::ShowAd() { bridge_->ShowAd(); }

// Kinds without a callback here, such as Loaded or Failed, fall to the default and are dropped.
void InterstitialAd::Raise(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Present:
      InterstitialAdPresent();
      break;
    case AdEvent::Kind::Clicked:
      InterstitialAdClicked();
      break;
    case AdEvent::Kind::Dismissed:
      InterstitialAdDismissed();
      break;
    case AdEvent::Kind::ShowError:
      InterstitialAdShowError(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
