// Promotional-video events carried to the main thread (see DLVideoAd.h).
#include "game/services/DLVideoAd.h"

#include "game/services/AdBridges.h"

namespace vel {

// Connects a bridge to three callbacks through the gate: the constructor hands over the sink, and
// Raise picks the callback by event kind, ignoring kinds this unit has no callback for.
DLVideoAd::DLVideoAd(int x, int y) : DLVideoAd(x, y, AdBridges::MakeDLVideo()) {}

DLVideoAd::DLVideoAd(int x, int y, std::unique_ptr<IDLVideoAdBridge> bridge)
    : bridge_(bridge ? std::move(bridge) : std::make_unique<IDLVideoAdBridge>()) {
  bridge_->Create(x, y, gate_.Sink([this](const AdEvent& e) { Raise(e); }));
}

void DLVideoAd::Dispose() {
  // The destructor calls this again after an explicit Dispose; the flag keeps the bridge from
  // being disposed twice.
  if (disposed_) return;
  disposed_ = true;
  gate_.Close();
  bridge_->Dispose();
}

void DLVideoAd::Raise(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      DLVideoAdLoaded();
      break;
    case AdEvent::Kind::Clicked:
      DLVideoAdClicked();
      break;
    case AdEvent::Kind::Failed:
      DLVideoAdError(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
