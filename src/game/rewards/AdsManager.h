// The facade of every advertisement: a rewarded video (`rewardAd`), the "default" interstitial
// (`interstitialAd`) and the idle interstitial (`idleAd`), each made on first need with its
// placement id ("Config/Services"). Screens ask whether a video is ready, ask for one to load
// and show one with a success callback (the payout) and an optional failure callback. Around ads
// the facade pauses and resumes the music, reports views to analytics and restarts the pacing
// clock. A scene singleton reached as Services::Get<IAdsFacade>(), made by that first use.
//
// Callbacks: ShowRewardVideo and ShowDefaultAd store them when they really show; each is taken
// out before it runs, so a duplicate close or an error after a close pays nothing more; nothing
// clears them while a rewarded video plays, so another screen's ready check cannot wipe the
// reward of the video on screen. A video closed before completion runs neither callback. A unit
// dropped after a play error is disposed, so its late events are ignored. A video that reports
// neither its close nor an error within kRewardTimeoutSeconds of real time is given up as failed
// (a log line, the failure callback, the unit dropped), so the facade is free for later ads.
#pragma once

#include <functional>
#include <memory>

#include "game/rewards/IAdsFacade.h"
#include "game/services/InterstitialAd.h"
#include "game/services/VideoAd.h"
#include "platform/routine.h"
#include "platform/singleton.h"

namespace vel {

class AdsManager : public SceneSingleton<AdsManager>, public IAdsFacade {
  VEL_COMPONENT(AdsManager)
 public:
  // Placement ids, read from "Config/Services" when the facade is made.
  int REWARD_PID = 0;
  int INTERSTITIAL_PID = 0;
  int IDLE_PID = 0;

  std::function<void()> sucAction;
  std::function<void()> failAction;
  std::unique_ptr<InterstitialAd> interstitialAd;
  std::unique_ptr<VideoAd> rewardAd;
  bool rewardAdSucc = false;
  bool playReward = false;
  std::unique_ptr<InterstitialAd> idleAd;
  // Real seconds a rewarded video may play before the facade gives it up.
  static constexpr float kRewardTimeoutSeconds = 300.0f;

  AdsManager() = default;
  // A copy (a template instantiated) starts with no units and no callbacks.
  AdsManager(const AdsManager& o)
      : SceneSingleton<AdsManager>(o),
        IAdsFacade(o),
        REWARD_PID(o.REWARD_PID),
        INTERSTITIAL_PID(o.INTERSTITIAL_PID),
        IDLE_PID(o.IDLE_PID) {}

  bool IsAdsReady(int type) override;
  void FillRewardAd() override;
  void FillInterstitialAd() override;
  void FillIdleAd();
  void ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  void ShowDefaultAd(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  bool IsIdleAdsReady() override;
  void ShowIdleAd() override;
  void PauseMusic() override;
  void ResumeMusic() override;

  // Entry points no screen calls.
  void AdsCallBack();
  void PauseFillRewardAd();
  void DisposeRewardAd();
  void DisposeInterstitialAd() { FillInterstitialAd(); }
  void DisposeIdleAd() { FillIdleAd(); }

  void onCreate() override;
  void onTeardown() override;

 private:
  void InstanceRewardAd();
  void InstanceInsterstitialAd();
  void InstanceIdleAd();
  void ClearCallbacks();
  // Time scale 1, no video playing, music back.
  void EndOfAd();
  // The playing video's failure after the time-out, unless it reported first.
  Routine RewardTimeout();
  // Drops the rewarded unit; nothing it reports later can pay.
  void DropRewardAd();
  RoutineHandle rewardTimeout_;
};

}  // namespace vel
