// Interstitial events carried to the main thread (see InterstitialAd.h).
#include "game/services/InterstitialAd.h"

#include "game/services/AdBridges.h"
#include "game/services/Loom.h"

namespace vel {

// Links a unit to the events of its bridge. The bridge's callback holds this link weakly and
// queues each event through Loom, where Raise picks the matching callback on the main thread. The
// destructor cuts the link, so events still queued find nothing to call.
struct InterstitialAd::Sink {
  InterstitialAd* unit;
};

InterstitialAd::InterstitialAd(int placementId)
    : InterstitialAd(placementId, AdBridges::MakeInterstitial()) {}

InterstitialAd::InterstitialAd(int placementId, std::unique_ptr<IInterstitialAdBridge> bridge)
    : placementId_(placementId), bridge_(std::move(bridge)), sink_(std::make_shared<Sink>(this)) {
  // A null bridge becomes the do-nothing base, so no later call has to test the pointer.
  if (!bridge_) bridge_ = std::make_unique<IInterstitialAdBridge>();
  // Needed before the bridge can report, since Loom drops actions while no dispatcher is live.
  Loom::Initialize();
  std::weak_ptr<Sink> weak = sink_;
  bridge_->Create(placementId_, [weak](const AdEvent& e) {
    Loom::QueueOnMainThread([weak, e] {
      if (std::shared_ptr<Sink> sink = weak.lock()) sink->unit->Raise(e);
    });
  });
}

InterstitialAd::~InterstitialAd() {
  sink_.reset();
  bridge_->Destroy();
}

void InterstitialAd::FillAd() { bridge_->FillAd(); }

void InterstitialAd::ShowAd() { bridge_->ShowAd(); }

// Nothing here touches the unit after a callback returns, because the callback may have destroyed
// it. Kinds that an interstitial does not use are ignored.
void InterstitialAd::Raise(const AdEvent& e) {
  // Each callback runs from a copy: it may drop this unit (and with it the original).
  auto run = [](std::function<void()> f) {
    if (f) f();
  };
  switch (e.kind) {
    case AdEvent::Kind::Present:
      run(InterstitialAdPresent);
      break;
    case AdEvent::Kind::Clicked:
      run(InterstitialAdClicked);
      break;
    case AdEvent::Kind::Dismissed:
      run(InterstitialAdDismissed);
      break;
    case AdEvent::Kind::ShowError:
      if (auto f = InterstitialAdShowError) f(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
