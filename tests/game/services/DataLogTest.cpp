// Analytics: every event's exact name, parameters and value types; the play time of a run; the
// GameAnalytics and AppsFlyer calls on a device and none on the desktop; the JSON-lines file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/services/AppsFlyerLog.h"
#include "game/services/DataLog.h"
#include "game/services/DataLogScript.h"
#include "game/services/GameAnalyticsLog.h"
#include "game/services/TalkingDataEventLog.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/RecordingAndroidBridge.h"

namespace vel::test {
namespace {

// A game on the real assets whose analytics go to an in-memory event log.
struct AnalyticsGame {
  // Members are destroyed in reverse order: provided goes first, then dataLog, and the engine
  // last, so the service is withdrawn while the log it refers to still exists.
  Engine engine{Engine::Options{}, nullptr, nullptr};
  // Not owned: the log belongs to dataLog through the pointer MakeLog returns, so this one is
  // valid just as long as dataLog.
  TalkingDataEventLog* events;
  DataLog dataLog;
  ScopedService<IAnalytics> provided{dataLog};
  AnalyticsGame() : dataLog(MakeLog(events)) {}
  // Runs while dataLog is being constructed. The concrete pointer must be taken before the log is
  // given away, because the returned pointer has only the base type.
  static std::unique_ptr<TalkingDataBridge> MakeLog(TalkingDataEventLog*& out) {
    auto log = std::make_unique<TalkingDataEventLog>("");
    out = log.get();
    return log;
  }
  // Gives the newest n lines, oldest of them first, or fewer when the log is shorter.
  std::vector<Json> Last(size_t n) const { return events->Last(n); }
};

TEST(DataLogTest, EachEventHasItsNameParametersAndTypes) {
  AnalyticsGame game;
  IAnalytics& log = Services::Get<IAnalytics>();
  const Json device = "desktop";
  struct Case {
    std::function<void()> send;
    Json expected;  // the event line, then (when not null) the mission line
    // Null means the call must write the event line alone.
    Json mission = nullptr;
  };
  const Case cases[] = {
      {[&] { log.FinishLayer("1_Planet2_Layer3"); },
       {{"event", "FinishLayer"},
        {"params", {{"Layer", "1_Planet2_Layer3"}, {"deviceID", device}}}}},
      {[&] { log.FinishLevel("Earth"); },
       {{"event", "FinishLevel"}, {"params", {{"level", "Earth"}, {"deviceID", device}}}},
       {{"mission", "Level Earth Completed"}}},
      {[&] { log.FailLevel("Mars"); },
       {{"event", "FailLevel"}, {"params", {{"level", "Mars"}, {"deviceID", device}}}},
       {{"mission", "FailLevel Mars"}}},
      {[&] { log.LogRewardVideo(); }, {{"event", "RewardedVideo"}, {"params", Json::object()}}},
      {[&] { log.LogDefaultVideo(); }, {{"event", "Video"}, {"params", Json::object()}}},
      {[&] { log.LogIdleAd(); }, {{"event", "IdleAd"}, {"params", Json::object()}}},
      {[&] { log.LogLevel_1_Done(); },
       {{"event", "Level_1_Done"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogLevel_10_Done(); },
       {{"event", "Level_10_Done"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogLevel_20_Done(); },
       {{"event", "Level_20_Done"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogGalaxyItemClick("3"); },
       {{"event", "GalaxyClick"}, {"params", {{"galaxyName", "3"}, {"deviceID", device}}}}},
      {[&] { log.LogOnePlayTime(59); },
       {{"event", "OncePlayTime"}, {"params", {{"seconds", "59"}, {"deviceID", device}}}}},
      {[&] { log.LogTutorBegin(); },
       {{"event", "Tutor_Begin"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogTutorFinish(); },
       {{"event", "Tutor_Finish"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogOpenShopView(); },
       {{"event", "OpenShopView"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogIapRemoveAds(); },
       {{"event", "IapRemoveAds"}, {"params", {{"deviceID", device}}}}},
      {[&] { log.LogIapSubs("weekly"); },
       {{"event", "IapSubs"}, {"params", {{"content", "weekly"}}}}},
      {[&] { log.LogIapBuyDiamonds(2); },
       {{"event", "IapBuyDiamonds"}, {"params", {{"level", 2}}}}},
      {[&] { log.SavePlayTimes(7); }, {{"event", "PlayTimes"}, {"params", {{"playTimes", 7}}}}},
  };
  for (const Case& c : cases) {
    c.send();
    // One line is fetched when no mission is expected, so an unexpected mission line would take
    // the event's place and fail. With a mission, as for FinishLevel, front is the event and back
    // the mission.
    std::vector<Json> last = game.Last(c.mission.is_null() ? 1 : 2);
    // Comparing the text also checks key order and value types: 59 and "59" print differently.
    EXPECT_EQ(last.front().dump(), c.expected.dump());
    if (!c.mission.is_null()) {
      EXPECT_EQ(last.back().dump(), c.mission.dump());
    }
  }
  // The table leaves 18 event lines and 2 mission lines, far below 1000, so both sizes count the
  // whole log.
  size_t before = game.Last(1000).size();
  log.FinishLayer2(1, 2, 3);
  EXPECT_EQ(game.Last(1000).size(), before) << "FinishLayer2 reports nothing";
}

TEST(DataLogTest, TrackingStartsWithTheConfiguredIdAndChannel) {
  AnalyticsGame game;
  EXPECT_EQ(game.dataLog.AppId(), "00000000000000000000000000000000");
  game.dataLog.StartLog();
  EXPECT_EQ(game.Last(1).front().dump(), R"({"tracking":"start","channel":"1003"})");
}

TEST(DataLogTest, ARunReportsItsPlayTimeOnceInWholeSeconds) {
  AnalyticsGame game;
  Node::Create("DataLogScript")->AddComponent<DataLogScript>();
  game.engine.RunFrames(1);  // onStart: tracking starts
  // 59.9 s is reported as "59": the fraction is cut off, where rounding would give "60".
  game.engine.Advance(59.9);
  game.engine.SendAppPause(true);
  game.engine.SendAppPause(false);
  // The run goes on to about 90 s, yet the second pause must not send another play time.
  game.engine.Advance(30);
  game.engine.SendAppPause(true);
  // Removing the script stops tracking. The lines are read with no frame in between, so the stop
  // line must be written during Destroy itself.
  Destroy(SceneManager::Find("DataLogScript"));
  std::vector<Json> lines = game.Last(100);
  std::vector<std::string> seen;
  for (const Json& l : lines) seen.push_back(l.dump());
  EXPECT_EQ(seen, (std::vector<std::string>{
                      R"({"tracking":"start","channel":"1003"})",
                      R"({"event":"OncePlayTime","params":{"seconds":"59","deviceID":"desktop"}})",
                      R"({"tracking":"stop"})"}));
}

TEST(DataLogTest, ASecondScriptNeitherReportsNorStopsTracking) {
  AnalyticsGame game;
  Node::Create("DataLogScript")->AddComponent<DataLogScript>();
  game.engine.RunFrames(1);
  game.engine.Advance(2);
  Node::Create("Duplicate")->AddComponent<DataLogScript>();
  game.engine.RunFrames(1);
  EXPECT_EQ(game.Last(1).front().dump(), R"({"tracking":"start","channel":"1003"})");
  // A duplicate that started tracking again would add a line with the same text, so the count is
  // checked as well.
  EXPECT_EQ(game.Last(100).size(), 1u);
}

TEST(DataLogTest, GameAnalyticsAndAppsFlyerCallJavaOnADeviceOnly) {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  RecordingAndroidBridge java;
  ScopedService<AndroidBridge> provided(java);
  java.onDevice = false;
  GameAnalyticsLog::Init();
  AppsFlyerLog::StartApp();
  EXPECT_TRUE(java.Calls().empty()) << "a desktop run calls no Java";

  // The desktop calls left nothing recorded, so the indexes below start at this second Init.
  java.onDevice = true;
  GameAnalyticsLog::Init();
  GameAnalyticsLog::LevelFail(3, 1.5f);
  AppsFlyerLog::LevelAchieved(4);
  AppsFlyerLog::ClickInterstitialAd();
  AppsFlyerLog::ClickPurchaseItem("tier2");
  auto calls = java.Calls();
  // A fatal check, because the indexing up to calls[4] below would run past a shorter list.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].Text(), "com.logevent.ga.GameAnalyticsWrapper.init");
  // Init hands over the activity and levelFail just its values, while the AppsFlyer calls checked
  // below put the context before theirs.
  EXPECT_EQ(calls[0].args, (JavaArgs{JavaRef::Activity()}));
  EXPECT_EQ(calls[1].Text(), "com.logevent.ga.GameAnalyticsWrapper.levelFail");
  EXPECT_EQ(calls[1].args, (JavaArgs{3, 1.5f}));
  EXPECT_EQ(calls[2].Text(), "com.logevent.af.QelAppsFlyerLog.levelAchieved");
  EXPECT_EQ(calls[2].args, (JavaArgs{JavaRef::Context(), 4}));
  EXPECT_EQ(calls[3].Text(), "com.logevent.af.QelAppsFlyerLog.clickInterstitial");
  EXPECT_EQ(calls[4].args, (JavaArgs{JavaRef::Context(), std::string("tier2")}));
  for (auto& c : calls) EXPECT_FALSE(c.onUiThread) << c.Text() << " is a direct call";
}

TEST(DataLogTest, TheEventLogOptionWritesJsonLinesToItsFile) {
  auto path = std::filesystem::temp_directory_path() / "velunara_events_test.jsonl";
  // A file left by an earlier run could otherwise supply the lines read below.
  std::filesystem::remove(path);
  // Set before the engine is built, so that the analytics service made for it sees the option.
  LaunchOptions::Set(DataLog::kEventLogOption, path.string());
  {
    // The block ends this engine before the file is opened, so the lines are read once the game
    // that wrote them is over.
    Engine engine{Engine::Options{}, nullptr, nullptr};
    Services::Get<IAnalytics>().LogGalaxyItemClick("2");
    Services::Get<IAnalytics>().LogIapBuyDiamonds(1);
  }
  // Launch options outlive an engine; left set, this one would also apply to the plain engine
  // below.
  LaunchOptions::Unset(DataLog::kEventLogOption);
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, R"({"event":"GalaxyClick","params":{"galaxyName":"2","deviceID":"desktop"}})");
  EXPECT_EQ(second, R"({"event":"IapBuyDiamonds","params":{"level":1}})");
  std::filesystem::remove(path);

  Engine plain{Engine::Options{}, nullptr, nullptr};
  auto* made = dynamic_cast<DataLog*>(&Services::Get<IAnalytics>());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<TalkingDataEventLog*>(&made->Bridge()), nullptr)
      << "without the option events go nowhere";
}

}  // namespace
}  // namespace vel::test
