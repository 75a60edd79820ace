// How an ad unit's events travel from the bridge (any thread, a Java thread on a device) to the
// unit's callbacks on the main thread. On the reporting thread only plain values exist: the event
// is dropped at once when the unit has no callback for it or is gone; otherwise it is queued on
// the dispatcher and, in its next frame, handed to the unit only if the unit is still open.
// Closing (dispose or destruction, main thread) cuts both ends, so nothing arrives afterwards.
#pragma once

#include <functional>
#include <memory>

#include "game/services/AdCallback.h"

namespace vel {

class AdEventGate {
 public:
  AdEventGate();
  ~AdEventGate() { Close(); }
  AdEventGate(const AdEventGate&) = delete;
  AdEventGate& operator=(const AdEventGate&) = delete;

  const std::shared_ptr<AdListening>& Listening() const { return listening_; }
  // The sink to hand the bridge; `raise` runs on the main thread while the gate is open.
  AdEventSink Sink(std::function<void(const AdEvent&)> raise);
  // Main thread.
  void Close();
  bool IsOpen() const { return static_cast<bool>(open_); }

 private:
  std::shared_ptr<AdListening> listening_;
  std::shared_ptr<std::function<void(const AdEvent&)>> open_;
};

}  // namespace vel
