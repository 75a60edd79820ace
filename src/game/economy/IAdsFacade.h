// What the upgrade list asks of the ad facade and its pacing clock: a rewarded video to unlock a
// galaxy's last planet, and the idle interstitial after upgrades. The ad facade and the main
// screen's pacing clock implement these; until they do, no video is ever ready and no idle ad
// is due.
#pragma once

#include <functional>

namespace vel {

class IAdsFacade {
 public:
  static constexpr int kRewardAd = 2;

  virtual ~IAdsFacade() = default;
  virtual bool IsAdsReady(int /*type*/) { return false; }
  virtual void FillRewardAd() {}
  // `onSuccess` runs once the video was watched to the end and closed.
  virtual void ShowRewardVideo(std::function<void()> /*onSuccess*/,
                               std::function<void()> /*onFailure*/) {}
  virtual bool IsIdleAdsReady() { return false; }
  virtual void ShowIdleAd() {}
};

class IIdleAdPacing {
 public:
  virtual ~IIdleAdPacing() = default;
  virtual bool ShouldPlayDefaultAds() const { return false; }
  virtual bool ClickShowProtect() const { return false; }
  virtual void ResetShowProtectTime() {}
};

}  // namespace vel
