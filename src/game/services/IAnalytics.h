// The game's analytics events, one method per event (`DataLog`'s operations), so each caller
// names its event and its parameters are typed. `DataLog` (made on first use) implements it and
// reports each event with its name and parameters; until it does, nothing is reported.
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

class IAnalytics {
  VEL_FACE(IAnalytics, "DataLog")
 public:
  virtual ~IAnalytics() = default;
  // Start and end of tracking (DataLogScript).
  virtual void StartLog() {}
  virtual void StopLog() {}
  // "FinishLayer": levelID = "{galaxy}_Planet{shown planet + 1}_Layer{layer}".
  virtual void FinishLayer(const std::string& /*levelID*/) {}
  // Does nothing (kept for the layer-finish flow's call).
  virtual void FinishLayer2(int /*galaxyIndex*/, int /*planetIndex*/, int /*layerIndex*/) {}
  // "FinishLevel": a planet finished, with the name the planet passes.
  virtual void FinishLevel(const std::string& /*levelID*/) {}
  virtual void FailLevel(const std::string& /*levelID*/) {}
  // "RewardedVideo", "Video" (default interstitial dismissed), "IdleAd".
  virtual void LogRewardVideo() {}
  virtual void LogDefaultVideo() {}
  virtual void LogIdleAd() {}
  virtual void LogLevel_1_Done() {}
  virtual void LogLevel_10_Done() {}
  virtual void LogLevel_20_Done() {}
  // "GalaxyClick": the galaxy's index as decimal text.
  virtual void LogGalaxyItemClick(const std::string& /*galaxyName*/) {}
  // "OncePlayTime": whole seconds of one run.
  virtual void LogOnePlayTime(int /*seconds*/) {}
  // "Tutor_Begin" / "Tutor_Finish": the big bang scenes.
  virtual void LogTutorBegin() {}
  virtual void LogTutorFinish() {}
  // The diamond shop and its purchases.
  virtual void LogOpenShopView() {}
  virtual void LogIapRemoveAds() {}
  virtual void LogIapSubs(const std::string& /*content*/) {}
  virtual void LogIapBuyDiamonds(int /*level*/) {}
  virtual void SavePlayTimes(int /*playTimes*/) {}
};

}  // namespace vel
