// The ad pacing clock of a main screen: four whole-second counters that count up from a
// negative start towards zero, and decide when an unsolicited ad, the meteor gift button and the
// bonus bar may show (a counter has run out at 0 or more). The meteor and bonus counters belong
// to each clock; the ad start and show-protect counters are class-wide and tick while any clock
// lives. Ticks: 1 s after onCreate the first second is added, then one more every further 1 s
// of scaled time, each counter stopping at 0 (so -20 runs out 20 s after onCreate).
#pragma once

#include "game/rewards/IAdsFacade.h"
#include "platform/scene.h"

namespace vel {

class IdleAdsManager : public Component, public IIdleAdPacing {
  VEL_COMPONENT(IdleAdsManager)
 public:
  int meteorTimeSec = -20;
  int bonusTimeSec = -10;
  // Class-wide: -20 at first use in the process, 0 (and 0 again at every onCreate).
  inline static int startAdsTime = -20;
  inline static int adsShowProtectTime = 0;

  bool ShouldShowMeteorAds() const override { return meteorTimeSec >= 0; }
  void EndMeteorAds() override { meteorTimeSec = -60; }
  bool ShouldShowBonusBar() const override { return bonusTimeSec >= 0; }
  void RestBonusBarTime(int t) override { bonusTimeSec = t; }
  int GetBonusTime() const override { return bonusTimeSec < 0 ? -bonusTimeSec : bonusTimeSec; }
  bool ShouldPlayDefaultAds() const override { return startAdsTime >= 0; }
  void ResetStartAdsTime() override { ResetStartTime(); }
  bool ClickShowProtect() const override { return adsShowProtectTime >= 0; }
  void ResetShowProtectTime() override { adsShowProtectTime = -5; }

  // The class-wide start counter back to -20 (after every ad; no clock needed).
  static void ResetStartTime() { startAdsTime = -20; }

  void onCreate() override;

 private:
  Routine Tick();
};

}  // namespace vel
