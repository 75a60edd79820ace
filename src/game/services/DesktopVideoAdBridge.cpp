// The desktop rewarded video's events (see DesktopVideoAdBridge.h).
#include "game/services/DesktopVideoAdBridge.h"

#include "game/services/DesktopAds.h"

namespace vel {

// Turns loads and plays into events for the sink stored here. LoadAd raises the shared unit's
// ready flag and reports Playable, PlayAdVideo uses the flag up, and the break's end sends the
// closing events.
void DesktopVideoAdBridge::Create(int, AdEventSink sink) { unit_->sink = std::move(sink); }

void DesktopVideoAdBridge::LoadAd() {
  if (!unit_->ready) unit_->ReadyLater(AdEvent::Kind::Playable, true);
}

bool DesktopVideoAdBridge::IsAdPlayable() { return unit_->ready && !unit_->disposed; }

void DesktopVideoAdBridge::PlayAdVideo() {
  DesktopAds& ads = Services::Get<DesktopAds>();
  if (!unit_->ready) {
    unit_->Send(AdEvent{AdEvent::Kind::Error, 1});
    return;
  }
  // Cleared ahead of the outcome test, so a scripted error uses up the load too.
  unit_->ready = false;  // one view per load
  if (ads.script.outcome == DesktopAds::Outcome::Error) {
    unit_->Send(AdEvent{AdEvent::Kind::Error, ads.script.errorCode});
    return;
  }
  unit_->Send(AdEvent{AdEvent::Kind::Start});
  std::weak_ptr<DesktopAdUnit> weak = unit_;
  ads.PlayBreak(true, [weak](bool watched) {
    std::shared_ptr<DesktopAdUnit> unit = weak.lock();
    if (!unit) return;
    // Completed comes first and only for a full view; End carries the same result and Close
    // follows either way. Send checks `disposed` each time, so a handler that disposes of the unit
    // silences the rest.
    if (watched) unit->Send(AdEvent{AdEvent::Kind::Completed});
    unit->Send(AdEvent{AdEvent::Kind::End, 0, watched, false});
    unit->Send(AdEvent{AdEvent::Kind::Close});
  });
}

}  // namespace vel
