// Ad units, their event handlers and the reward-callback rules (see AdsManager.h).
#include "game/rewards/AdsManager.h"

#include <string>
#include <utility>

#include "game/progress/Constants.h"
#include "game/rewards/IdleAdsManager.h"
#include "game/services/IAnalytics.h"
#include "game/services/Loom.h"
#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/threads.h"

namespace vel {

// Runs three ad units around one pair of callback slots and one playReward flag. ShowRewardVideo
// and ShowDefaultAd fill the slots; the handlers installed by the Instance methods later empty
// them, run at most one callback and call EndOfAd, which restores time scale, music and the flag.
// The idle unit stays outside this: its handlers touch neither the slots nor the music. While
// playReward is set, ClearCallbacks does nothing and both interstitials are refused, so the facade
// stays occupied until a close, an error or the time-out releases it.
VEL_REGISTER_COMPONENT(AdsManager, [](auto&) {});
// Made by its first use while a game runs (it lives on a scene node).
VEL_SERVICE_ACCESSOR(IAdsFacade, IsGameRunning() ? AdsManager::Instance() : nullptr);

namespace {

// Runs a callback taken out of its slot, so it runs at most once.
void RunTaken(std::function<void()>& slot) {
  // The slot is emptied before the call, so a callback that stores a new function in the same slot
  // does not have it wiped afterwards.
  std::function<void()> f = std::exchange(slot, nullptr);
  if (f) f();
}

}  // namespace

void AdsManager::onCreate() {
  SceneSingleton<AdsManager>::onCreate();
  if (IsDestroyed()) return;
  std::shared_ptr<TextAsset> text = Resources::LoadText("Config/Services");
  const Json* config = text ? text->AsJson() : nullptr;
  if (config && config->is_object()) {
    REWARD_PID = config->value("rewardPlacementId", 0);
    INTERSTITIAL_PID = config->value("interstitialPlacementId", 0);
    IDLE_PID = config->value("idlePlacementId", 0);
  }
  // A single id of 0 is enough for this log line; ids that were found are still used.
  if (!REWARD_PID || !INTERSTITIAL_PID || !IDLE_PID)
    Log("AdsManager: placement ids missing from Config/Services; the ad units use 0");
  Loom::Initialize();
}

void AdsManager::onTeardown() {
  // The time-out routine and the units' handlers work on this component, so they are let go here
  // together with the stored callbacks.
  rewardTimeout_.Stop();
  rewardAd.reset();
  interstitialAd.reset();
  idleAd.reset();
  sucAction = nullptr;
  failAction = nullptr;
}

void AdsManager::ClearCallbacks() {
  if (playReward) return;  // the video on screen keeps its reward
  sucAction = nullptr;
  failAction = nullptr;
}

// Shared by the close, error and time-out paths. It leaves the callback slots alone, so each of
// those paths has to empty them itself.
void AdsManager::EndOfAd() {
  Time::SetTimeScale(1.0f);
  playReward = false;
  rewardTimeout_.Stop();
  ResumeMusic();
}

void AdsManager::DropRewardAd() {
  if (rewardAd) rewardAd->Dispose();
  rewardAd.reset();
}

Routine AdsManager::RewardTimeout() {
  // Counted in real time, so a changed time scale cannot stretch or freeze the wait.
  co_await WaitReal(kRewardTimeoutSeconds);
  if (!playReward) co_return;
  Log("AdsManager: the rewarded video reported neither its close nor an error in " +
      std::to_string(static_cast<int>(kRewardTimeoutSeconds)) +
      " s; it is given up as failed and the next one is loaded afresh");
  sucAction = nullptr;
  // The failure callback is kept in a local and run last, when playReward is false again and the
  // unit is gone, so it can ask for another ad on a facade that is already free.
  std::function<void()> fail = std::exchange(failAction, nullptr);
  DropRewardAd();
  rewardTimeout_ = {};  // this routine ends here; EndOfAd must not stop it under itself
  EndOfAd();
  if (fail) fail();
}

// Asking has side effects: unless a rewarded video is playing, it wipes both callback slots, so a
// check belongs before a show, not between a show and its end. For kInterstitialAd the answer is
// true even if the unit has only just been asked to load.
bool AdsManager::IsAdsReady(int type) {
  ClearCallbacks();
  if (type == kRewardAd) {
    bool ready = rewardAd && rewardAd->IsAdPlayable();
    LogDebug(ready ? "RewardAd:VideoAd " + std::to_string(rewardAd->PlacementId())
                   : std::string("RewardAd:False"));
    return ready;
  }
  if (type == kInterstitialAd) {
    FillInterstitialAd();
    return true;
  }
  return false;
}

void AdsManager::FillRewardAd() {
  if (!rewardAd) InstanceRewardAd();
  rewardAd->LoadAd();
}

void AdsManager::FillInterstitialAd() {
  if (!interstitialAd) InstanceInsterstitialAd();
  interstitialAd->FillAd();
}

void AdsManager::FillIdleAd() {
  if (!idleAd) InstanceIdleAd();
  idleAd->FillAd();
}

void AdsManager::ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onFailure) {
  if (!rewardAd || !rewardAd->IsAdPlayable()) return;
  // The flag and the callbacks are set before playback starts, so the unit's handlers find them in
  // place.
  playReward = true;
  rewardAdSucc = false;
  sucAction = std::move(onSuccess);
  failAction = std::move(onFailure);
  rewardAd->PlayAdVideo();
  Services::Get<IAnalytics>().LogRewardVideo();
  PauseMusic();
  // A wait left over from an earlier video is stopped, or it could give up this one before its own
  // 300 seconds are over.
  rewardTimeout_.Stop();
  rewardTimeout_ = StartRoutine(RewardTimeout());
}

void AdsManager::ShowDefaultAd(std::function<void()> onSuccess, std::function<void()> onFailure) {
  if (playReward) {
    // No interstitial over a rewarded video, and its callbacks stay; the caller hears a failed
    // show so that it can try again later.
    Log("AdsManager: a rewarded video is playing; the interstitial is not shown");
    if (onFailure) onFailure();
    return;
  }
  // With ads removed neither callback runs, so a caller cannot rely on one of them to continue.
  if (Constants::IsRemovedAds()) {
    ClearCallbacks();
    return;
  }
  // Without a unit this call only creates and loads one; the callbacks passed in are dropped
  // unrun, and a later call can show the ad.
  if (!interstitialAd) {
    FillInterstitialAd();
    return;
  }
  sucAction = std::move(onSuccess);
  failAction = std::move(onFailure);
  interstitialAd->ShowAd();
}

bool AdsManager::IsIdleAdsReady() {
  ClearCallbacks();
  FillIdleAd();
  return true;
}

void AdsManager::ShowIdleAd() {
  ClearCallbacks();
  if (Constants::IsRemovedAds() || playReward) return;
  if (idleAd)
    idleAd->ShowAd();
  else
    FillIdleAd();
}

void AdsManager::PauseMusic() {
  if (Node* helper = SceneManager::Find("Helper/BgmHelper"))
    if (auto* music = helper->GetComponent<IBackgroundMusic>()) music->pauseMusic();
}

void AdsManager::ResumeMusic() {
  if (Node* helper = SceneManager::Find("Helper/BgmHelper"))
    if (auto* music = helper->GetComponent<IBackgroundMusic>()) music->resumeMusic();
}

void AdsManager::AdsCallBack() { EndOfAd(); }

void AdsManager::PauseFillRewardAd() {
  if (!playReward) {
    LogDebug("没有激励广告");
    return;
  }
  LogDebug("加载激励广告");
  InstanceRewardAd();
  rewardAd->LoadAd();
}

void AdsManager::DisposeRewardAd() {
  if (rewardAd) {
    rewardAd->Dispose();
    rewardAd.reset();
  }
  FillRewardAd();
}

void AdsManager::InstanceRewardAd() {
  rewardAd = std::make_unique<VideoAd>(REWARD_PID);
  rewardAd->VideoAdStart = [this] {
    rewardAdSucc = false;
    LogDebug("VideoAdStart");
  };
  rewardAd->VideoCompleted = [this] {
    rewardAdSucc = true;
    LogDebug("VideoAdCompleted");
  };
  rewardAd->VideoAdClose = [this] {
    // Both callbacks leave their slots: a second close, or an error after this one, pays nothing.
    std::function<void()> success = std::exchange(sucAction, nullptr);
    failAction = nullptr;
    // Only a completed view pays: VideoAdStart sets rewardAdSucc to false, VideoCompleted sets it
    // to true, and a close before completion finds it false. The payout runs while playReward is
    // still true, so a ready check made inside it clears nothing.
    if (rewardAdSucc && success) success();
    EndOfAd();
    IdleAdsManager::ResetStartTime();
    LogDebug("VideoAdClose");
  };
  rewardAd->VideoAdError = [this](int errorCode) {
    sucAction = nullptr;
    RunTaken(failAction);
    // The unit is dropped and disposed: nothing it reports later can pay.
    DropRewardAd();
    EndOfAd();
    LogDebug("errorMessage : " + std::to_string(errorCode));
  };
  rewardAd->VideoAdPlayable = [] { LogDebug("VideoAdPlayable"); };
  rewardAd->VideoAdClick = [] { LogDebug("VideoAdClick"); };
}

void AdsManager::InstanceInsterstitialAd() {
  interstitialAd = std::make_unique<InterstitialAd>(INTERSTITIAL_PID);
  interstitialAd->InterstitialAdPresent = [this] {
    PauseMusic();
    LogDebug("InterstitialAdPresent");
  };
  interstitialAd->InterstitialAdDismissed = [this] {
    LogDebug("InterstitialAdDismissed");
    // The failure slot is emptied first, so a show error reported after the dismissal has nothing
    // left to run.
    failAction = nullptr;
    RunTaken(sucAction);
    EndOfAd();
    IdleAdsManager::ResetStartTime();
    FillInterstitialAd();
    Services::Get<IAnalytics>().LogDefaultVideo();
  };
  interstitialAd->InterstitialAdShowError = [this](int errorCode) {
    sucAction = nullptr;
    RunTaken(failAction);
    EndOfAd();
    LogDebug("InterstitialAdShowError : " + std::to_string(errorCode));
  };
  interstitialAd->InterstitialAdClicked = [] { LogDebug("InterstitialAdClicked"); };
}

void AdsManager::InstanceIdleAd() {
  idleAd = std::make_unique<InterstitialAd>(IDLE_PID);
  // Closing an idle ad runs no callback; it puts the pacing counter back to -20 and loads the next
  // ad.
  idleAd->InterstitialAdDismissed = [this] {
    LogDebug("IdleAdDismissed");
    IdleAdsManager::ResetStartTime();
    FillIdleAd();
    Services::Get<IAnalytics>().LogIdleAd();
  };
  idleAd->InterstitialAdShowError = [](int errorCode) {
    LogDebug("IdleAdShowError : " + std::to_string(errorCode));
  };
  idleAd->InterstitialAdPresent = [] { LogDebug("IdleAdPresent"); };
  idleAd->InterstitialAdClicked = [] { LogDebug("IdleAdClicked"); };
}

}  // namespace vel
