// The single entry point of the game's analytics events (reached as Services::Get<IAnalytics>(),
// one per game, made on first use). Each event goes to the TalkingData bridge with its exact name
// and parameters; most carry "deviceID", the id the bridge reports. Reporting never changes game
// state and nothing is read back.
//
// The bridge is chosen when DataLog is made: with the launch option --event-log FILE ("-" or
// empty: memory only), the local JSON-lines event log; otherwise the do-nothing base. The
// application id and channel are configuration: "Config/Services" (talkingDataAppId,
// talkingDataChannel), a placeholder id by default.
#pragma once

#include <memory>
#include <string>

#include "game/services/IAnalytics.h"
#include "game/services/TalkingDataBridge.h"

namespace vel {

class DataLog : public IAnalytics {
 public:
  static constexpr const char* kEventLogOption = "event-log";
  static constexpr const char* kDefaultChannel = "1003";

  DataLog();
  // A DataLog over a given bridge (tests).
  explicit DataLog(std::unique_ptr<TalkingDataBridge> bridge);

  void StartLog() override;
  void StopLog() override;
  void FinishLayer(const std::string& levelID) override;
  void FinishLayer2(int, int, int) override {}
  void FinishLevel(const std::string& levelID) override;
  void FailLevel(const std::string& levelID) override;
  void LogRewardVideo() override;
  void LogDefaultVideo() override;
  void LogIdleAd() override;
  void LogLevel_1_Done() override;
  void LogLevel_10_Done() override;
  void LogLevel_20_Done() override;
  void LogGalaxyItemClick(const std::string& galaxyName) override;
  void LogOnePlayTime(int seconds) override;
  void LogTutorBegin() override;
  void LogTutorFinish() override;
  void LogOpenShopView() override;
  void LogIapRemoveAds() override;
  void LogIapSubs(const std::string& content) override;
  void LogIapBuyDiamonds(int level) override;
  void SavePlayTimes(int playTimes) override;

  TalkingDataBridge& Bridge() { return *bridge_; }
  const std::string& AppId() const { return appId_; }
  const std::string& Channel() const { return channel_; }

 private:
  void ReadConfig();
  void Event(const std::string& name, EventParams params);
  // `params` plus "deviceID".
  void EventWithDevice(const std::string& name, EventParams params);

  std::unique_ptr<TalkingDataBridge> bridge_;
  std::string appId_;
  std::string channel_ = kDefaultChannel;
};

}  // namespace vel
