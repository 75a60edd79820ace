// What the game asks of the ad facade and of the main screen's ad pacing clock. `AdsManager`
// (the scene singleton made by its accessor) implements IAdsFacade; `IdleAdsManager` on the main
// screen implements IIdleAdPacing. Until they exist, no video is ever ready, no ad is shown, no
// callback runs and no pacing counter runs out.
#pragma once

#include <functional>

#include "platform/services.h"

namespace vel {

class IAdsFacade {
  VEL_FACE(IAdsFacade, "AdsManager")
 public:
  static constexpr int kInterstitialAd = 1;
  static constexpr int kRewardAd = 2;

  virtual ~IAdsFacade() = default;
  // `type` 2: a rewarded video is loaded and playable; 1: asks for an interstitial, true.
  virtual bool IsAdsReady(int /*type*/) { return false; }
  virtual void FillRewardAd() {}
  virtual void FillInterstitialAd() {}
  // `onSuccess` runs once the video was watched to the end and closed, `onFailure` when it was
  // closed early or failed; each at most once. Nothing runs when no video is playable.
  virtual void ShowRewardVideo(std::function<void()> /*onSuccess*/,
                               std::function<void()> /*onFailure*/) {}
  // The interstitial ("default" ad); nothing when ads are removed or none is loaded yet.
  virtual void ShowDefaultAd(std::function<void()> /*onSuccess*/,
                             std::function<void()> /*onFailure*/) {}
  virtual bool IsIdleAdsReady() { return false; }
  virtual void ShowIdleAd() {}
  // The background music around full-screen ads.
  virtual void PauseMusic() {}
  virtual void ResumeMusic() {}
};

class IIdleAdPacing {
  VEL_FACE(IIdleAdPacing, "IdleAdsManager")
 public:
  virtual ~IIdleAdPacing() = default;
  virtual bool ShouldPlayDefaultAds() const { return false; }
  virtual bool ClickShowProtect() const { return false; }
  virtual void ResetShowProtectTime() {}
  // The pacing start counter back to -20 s (after every ad).
  virtual void ResetStartAdsTime() {}
  virtual bool ShouldShowMeteorAds() const { return false; }
  virtual void EndMeteorAds() {}
  virtual bool ShouldShowBonusBar() const { return false; }
  virtual void RestBonusBarTime(int /*t*/) {}
  // Seconds until the bonus bar may show.
  virtual int GetBonusTime() const { return 0; }
};

}  // namespace vel
