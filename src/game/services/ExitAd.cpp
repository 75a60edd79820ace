// Exit-ad events carried to the main thread (see ExitAd.h).
#include "game/services/ExitAd.h"

#include "game/services/AdBridges.h"

namespace vel {

// Gives the placement id and an event sink to a bridge, then turns each event the gate passes back
// into the callback of its kind.
ExitAd::ExitAd(int placementId) : ExitAd(placementId, AdBridges::MakeExit()) {}

// A null bridge is replaced by the do-nothing base, so the other methods can use bridge_ without
// checking it.
ExitAd::ExitAd(int placementId, std::unique_ptr<IExitAdBridge> bridge)
    : bridge_(bridge ? std::move(bridge) : std::make_unique<IExitAdBridge>()) {
  bridge_->Create(placementId, gate_.Sink([this](const AdEvent& e) { Raise(e); }));
}

ExitAd::~ExitAd() {
  // The gate closes before the bridge is disposed, so an event reported during Dispose does not
  // reach Raise while the unit is being destroyed.
  gate_.Close();
  bridge_->Dispose();
}

void ExitAd::Raise(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      ExitAdReceived();
      break;
    case AdEvent::Kind::Clicked:
      ExitAdClicked();
      break;
    case AdEvent::Kind::Dismissed:
      ExitAdDismissed();
      break;
    case AdEvent::Kind::Present:
      ExitAdPresent();
      break;
    case AdEvent::Kind::Exit:
      ExitAdExit();
      break;
    case AdEvent::Kind::Canceled:
      ExitAdCanceled();
      break;
    case AdEvent::Kind::Failed:
      ExitAdError(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
