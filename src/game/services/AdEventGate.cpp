// Ad events from any thread to the main thread (see AdEventGate.h).
#include "game/services/AdEventGate.h"

#include "game/services/Loom.h"

namespace vel {

// Wraps a unit's handler in a sink for the bridge. The gate owns the handler through open_, while
// sinks hold it weakly and share the listening mask, so Close also silences sinks already handed
// out.
AdEventGate::AdEventGate() : listening_(std::make_shared<AdListening>()) {}

AdEventSink AdEventGate::Sink(std::function<void(const AdEvent&)> raise) {
  Loom::Initialize();
  open_ = std::make_shared<std::function<void(const AdEvent&)>>(std::move(raise));
  std::weak_ptr<std::function<void(const AdEvent&)>> weak = open_;
  std::shared_ptr<AdListening> listening = listening_;
  return [weak, listening](const AdEvent& e) {
    if (!listening->Wants(e.kind) || weak.expired()) return;
    Loom::QueueOnMainThread([weak, e] {
      // The lock keeps the handler alive while it runs, even if it closes the gate.
      if (auto raise = weak.lock()) (*raise)(e);
    });
  };
}

void AdEventGate::Close() {
  open_.reset();
  listening_->bits.store(0, std::memory_order_release);
}

}  // namespace vel
