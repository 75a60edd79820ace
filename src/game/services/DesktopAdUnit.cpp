// A desktop unit becoming ready after its fill delay (see DesktopAdUnit.h).
#include "game/services/DesktopAdUnit.h"

#include "game/services/DesktopAds.h"
#include "game/services/Loom.h"

namespace vel {

// Delays a unit's readiness through the main-thread queue; each scheduled call takes a new number
// in `loads`, so a later call, a disposal or the unit's end cancels it. An unready script returns
// before counting, leaving an earlier load valid.
void DesktopAdUnit::ReadyLater(AdEvent::Kind readyEvent, bool report) {
  DesktopAds& ads = Services::Get<DesktopAds>();
  if (!ads.script.ready) return;
  int load = ++loads;
  std::weak_ptr<DesktopAdUnit> weak = weak_from_this();
  Loom::QueueOnMainThread(
      [weak, load, readyEvent, report] {
        std::shared_ptr<DesktopAdUnit> unit = weak.lock();
        if (!unit || unit->disposed || unit->loads != load) return;
        unit->ready = true;
        if (report) unit->Send(AdEvent{readyEvent});
      },
      ads.script.fillDelay);
}

}  // namespace vel
