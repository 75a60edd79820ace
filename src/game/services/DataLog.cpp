// The analytics events with their names and parameters (see DataLog.h).
#include "game/services/DataLog.h"

#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include "game/services/TalkingDataBridgeAndroid.h"
#include "game/services/TalkingDataEventLog.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Turns game moments into named events with parameter lists and hands them to the one bridge
// picked at construction. Both constructors settle the bridge first and then read the
// configuration, whose application id and channel wait in the object until StartLog passes them
// on. The event methods go through Event, or through EventWithDevice when the device id must
// travel along. The console command reads events back, but only when the bridge is the local event
// log.
VEL_SERVICE_SINGLETON(IAnalytics, DataLog);

namespace {

const bool kEventLogDeclared =
    LaunchOptions::Declare(DataLog::kEventLogOption, "FILE",
                           "Write analytics events to FILE as JSON lines ('-': keep them in "
                           "memory only; nothing leaves the machine; read the last ones with the "
                           "headless command 'analytics')");

// "analytics last [N]": the last N (default 10) lines of the event log.
const bool kAnalyticsCommand =
    GameCommands::Add("analytics", "last [N]", [](const std::vector<std::string>& args) -> Json {
      // Two casts, because the registered service may be another IAnalytics and its bridge may be
      // another kind; either mismatch gives a null log and the "off" answer.
      auto* log = dynamic_cast<DataLog*>(&Services::Get<IAnalytics>());
      auto* events = log ? dynamic_cast<TalkingDataEventLog*>(&log->Bridge()) : nullptr;
      if (!events)
        return Json{
            {"ok", false},
            {"error", "analytics: the event log is off; start the game with --event-log FILE"}};
      // args[0] is the command's own name, so "analytics last 5" has three entries and "analytics
      // last" has two.
      if (args.size() < 2 || args[1] != "last" || args.size() > 3)
        return Json{{"ok", false}, {"error", "usage: analytics last [N]"}};
      size_t count = 10;
      if (args.size() == 3) {
        char* end = nullptr;
        long n = std::strtol(args[2].c_str(), &end, 10);
        // A leftover character means the text was not all digits: "5x" stops at the x and is
        // refused. Negatives are refused before the cast, which would turn -1 into a huge count.
        if (!end || *end || n < 0)
          return Json{{"ok", false}, {"error", "analytics last: N must be a whole number"}};
        count = static_cast<size_t>(n);
      }
      Json lines = Json::array();
      for (Json& l : events->Last(count)) lines.push_back(std::move(l));
      return Json{{"ok", true}, {"events", std::move(lines)}};
    });

// Lower-case a to f fails as well as a wrong length. The cast to unsigned char is needed because
// isdigit is undefined for negative char values.
bool IsAppId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
  return true;
}

}  // namespace

DataLog::DataLog() {
  (void)kEventLogDeclared;
  (void)kAnalyticsCommand;
  // The launch option is asked first, so it wins even on a device and events then stay local. "-"
  // becomes an empty path, which selects memory only.
  if (std::optional<std::string> path = LaunchOptions::Value(kEventLogOption))
    bridge_ = std::make_unique<TalkingDataEventLog>(*path == "-" ? std::string() : *path);
  else if (AndroidBridge* device = DeviceBridge())
    bridge_ = std::make_unique<TalkingDataBridgeAndroid>(*device);
  else
    bridge_ = std::make_unique<TalkingDataBridge>();
  static bool said = false;
  const TalkingDataBridge& chosen = *bridge_;
  // typeid compares the exact type; a dynamic_cast to the base would succeed for the derived
  // bridges too. The static flag limits the message to once per process, however many DataLogs are
  // made.
  if (!said && typeid(chosen) == typeid(TalkingDataBridge)) {
    said = true;
    Log("DataLog: analytics events go to the do-nothing bridge (the TalkingData bridge sends "
        "them on a device; --event-log FILE keeps them in a local file)");
  }
  ReadConfig();
}

DataLog::DataLog(std::unique_ptr<TalkingDataBridge> bridge) : bridge_(std::move(bridge)) {
  if (!bridge_) bridge_ = std::make_unique<TalkingDataBridge>();
  ReadConfig();
}

void DataLog::ReadConfig() {
  std::shared_ptr<TextAsset> text = Resources::LoadText("Config/Services");
  const Json* config = text ? text->AsJson() : nullptr;
  if (config && config->is_object()) {
    appId_ = config->value("talkingDataAppId", std::string());
    channel_ = config->value("talkingDataChannel", std::string(kDefaultChannel));
  }
  // This only warns: the id is kept and StartLog still passes it on. Without a readable config
  // object the id stays empty, which fails the check too, and the channel keeps its default.
  if (!IsAppId(appId_))
    Log("DataLog: the TalkingData application id in Config/Services is missing or not 32 "
        "upper-case hexadecimal digits; tracking starts with it as it is");
}

void DataLog::Event(const std::string& name, EventParams params) { bridge_->OnEvent(name, params); }

void DataLog::EventWithDevice(const std::string& name, EventParams params) {
  // The parameters were taken by value, so the addition does not touch the caller's list;
  // "deviceID" comes after the event's own entries.
  params.emplace_back("deviceID", bridge_->DeviceId());
  bridge_->OnEvent(name, params);
}

void DataLog::StartLog() {
  bridge_->StartTracking(appId_, channel_);
  // The device id doubles as the account name, set once tracking has been started.
  bridge_->SetAnonymousAccount(bridge_->DeviceId());
}

void DataLog::StopLog() { bridge_->StopTracking(); }

void DataLog::FinishLayer(const std::string& levelID) {
  EventWithDevice("FinishLayer", {{"Layer", levelID}});
}

void DataLog::FinishLevel(const std::string& levelID) {
  EventWithDevice("FinishLevel", {{"level", levelID}});
  // A finished level is reported twice, as an event and as a mission; level "12" gives the mission
  // text "Level 12 Completed".
  bridge_->OnMissionCompleted("Level " + levelID + " Completed");
}

void DataLog::FailLevel(const std::string& levelID) {
  EventWithDevice("FailLevel", {{"level", levelID}});
  bridge_->OnMissionCompleted("FailLevel " + levelID);
}

void DataLog::LogRewardVideo() { Event("RewardedVideo", {}); }
void DataLog::LogDefaultVideo() { Event("Video", {}); }
void DataLog::LogIdleAd() { Event("IdleAd", {}); }
void DataLog::LogLevel_1_Done() { EventWithDevice("Level_1_Done", {}); }
void DataLog::LogLevel_10_Done() { EventWithDevice("Level_10_Done", {}); }
void DataLog::LogLevel_20_Done() { EventWithDevice("Level_20_Done", {}); }

void DataLog::LogGalaxyItemClick(const std::string& galaxyName) {
  EventWithDevice("GalaxyClick", {{"galaxyName", galaxyName}});
}

void DataLog::LogOnePlayTime(int seconds) {
  // Seconds go out as text ("59"), while the diamond level and play count below are passed as
  // numbers; changing either changes the type the bridge receives.
  EventWithDevice("OncePlayTime", {{"seconds", std::to_string(seconds)}});
}

void DataLog::LogTutorBegin() { EventWithDevice("Tutor_Begin", {}); }
void DataLog::LogTutorFinish() { EventWithDevice("Tutor_Finish", {}); }
void DataLog::LogOpenShopView() { EventWithDevice("OpenShopView", {}); }
void DataLog::LogIapRemoveAds() { EventWithDevice("IapRemoveAds", {}); }
void DataLog::LogIapSubs(const std::string& content) { Event("IapSubs", {{"content", content}}); }
void DataLog::LogIapBuyDiamonds(int level) { Event("IapBuyDiamonds", {{"level", level}}); }
void DataLog::SavePlayTimes(int playTimes) { Event("PlayTimes", {{"playTimes", playTimes}}); }

}  // namespace vel
