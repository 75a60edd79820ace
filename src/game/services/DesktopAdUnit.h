// What a desktop ad bridge knows of its unit: where its events go, whether a load or fill has
// made it ready (after the script's fill delay), and whether it was dropped. Shared with the
// delayed actions, which check it is still wanted.
#pragma once

#include <memory>

#include "game/services/AdEvent.h"

namespace vel {

struct DesktopAdUnit : std::enable_shared_from_this<DesktopAdUnit> {
  AdEventSink sink;
  bool ready = false;
  bool disposed = false;
  int loads = 0;  // a load or fill in flight is superseded by a later one

  // Ready after the script's fill delay (never when the script says so); `report` sends
  // `readyEvent` then.
  void ReadyLater(AdEvent::Kind readyEvent, bool report);
  void Send(AdEvent e) const {
    if (sink && !disposed) sink(e);
  }
};

}  // namespace vel
