// The pacing clock's one-second tick (see IdleAdsManager.h).
#include "game/rewards/IdleAdsManager.h"

#include "platform/content.h"

namespace vel {

// onCreate sets three of the counters and starts one endless routine that ticks all four.
VEL_REGISTER_COMPONENT(IdleAdsManager, [](auto& f) {
  f.Add("meteorTimeSec", &IdleAdsManager::meteorTimeSec);
  f.Add("bonusTimeSec", &IdleAdsManager::bonusTimeSec);
});

void IdleAdsManager::onCreate() {
  // startAdsTime is not set here: it is class-wide, so a wait already under way carries over to
  // this clock.
  adsShowProtectTime = 0;
  meteorTimeSec = -20;
  bonusTimeSec = -10;
  StartRoutine(Tick());
}

Routine IdleAdsManager::Tick() {
  auto up = [](int& counter) {
    if (counter < 0) ++counter;
  };
  co_await Wait(1.0f);
  for (;;) {
    up(meteorTimeSec);
    up(bonusTimeSec);
    up(startAdsTime);
    up(adsShowProtectTime);
    co_await Wait(1.0f);
  }
}

}  // namespace vel
