// The desktop interstitial's events (see DesktopInterstitialAdBridge.h).
#include "game/services/DesktopInterstitialAdBridge.h"

#include "game/services/DesktopAds.h"
#include "platform/log.h"

namespace vel {

// Keeps the unit's state in a shared object: FillAd makes it ready, and ShowAd spends that
// readiness on one break, sending Present at the start and Dismissed at the end.
void DesktopInterstitialAdBridge::Create(int, AdEventSink sink) { unit_->sink = std::move(sink); }

void DesktopInterstitialAdBridge::FillAd() {
  DesktopAds& ads = Services::Get<DesktopAds>();
  if (!ads.script.interstitials) {
    if (!ads.toldInterstitialsOff)
      Log("DesktopAds: unrewarded breaks are off on the desktop (--ads OUTCOME scripts them)");
    ads.toldInterstitialsOff = true;
    return;
  }
  if (!unit_->ready) unit_->ReadyLater(AdEvent::Kind::Present, false);
}

void DesktopInterstitialAdBridge::ShowAd() {
  DesktopAds& ads = Services::Get<DesktopAds>();
  if (!unit_->ready || ads.script.outcome == DesktopAds::Outcome::Error) {
    // An unready unit reports code 1, a ready one the script's code; the latter stays ready, since
    // nothing was shown.
    unit_->Send(AdEvent{AdEvent::Kind::ShowError, unit_->ready ? ads.script.errorCode : 1});
    return;
  }
  unit_->ready = false;
  unit_->Send(AdEvent{AdEvent::Kind::Present});
  // The break may outlast this bridge; a weak reference lets its end find the unit gone and send
  // nothing.
  std::weak_ptr<DesktopAdUnit> weak = unit_;
  ads.PlayBreak(false, [weak](bool) {
    if (std::shared_ptr<DesktopAdUnit> unit = weak.lock())
      unit->Send(AdEvent{AdEvent::Kind::Dismissed});
  });
}

}  // namespace vel
