// The no-touch checker routine (see NoTouchHelper.h).
#include "game/rewards/NoTouchHelper.h"

#include "game/rewards/IAdsFacade.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel {

// A routine and a per-frame check share noTouchTime: Check raises it once a second, onFrame puts
// it back to 0, and AdsCallback begins the next round with a new Check.
VEL_REGISTER_COMPONENT(NoTouchHelper,
                       [](auto& f) { f.Add("noTouchTime", &NoTouchHelper::noTouchTime); });

void NoTouchHelper::onStart() { StartRoutine(Check(5.0f)); }

void NoTouchHelper::onFrame() {
  if (Input::touchCount() > 0) noTouchTime = 0;
}

void NoTouchHelper::AdsCallback() {
  // The old count may still stand at 90; without this reset the new Check would skip its loop and
  // ask for another ad after 1 s.
  noTouchTime = 0;
  StartRoutine(Check(1.0f));
}

Routine NoTouchHelper::Check(float initialWait) {
  co_await Wait(initialWait);
  while (noTouchTime < kNoTouchSeconds) {
    co_await Wait(1.0f);
    ++noTouchTime;
  }
  LogDebug("Show NoTouch Ads");
  // The ad may call back after this helper is gone.
  Ref<NoTouchHelper> self(this);
  auto callback = [self] {
    if (NoTouchHelper* helper = self.Get()) helper->AdsCallback();
  };
  Services::Get<IAdsFacade>().ShowDefaultAd(callback, callback);
}

}  // namespace vel
