// The real game binary, headless, from an empty store: which scene a first and a later launch
// reach, and what the start-up stored on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "platform/json.h"
#include "platform/localization.h"

namespace vel {
namespace {

// Returns one parsed value per output line, in order, so a command's position in the script is its
// index: the reply to the third command is r[2].
std::vector<Json> RunGame(const std::string& script) {
  // The process id keeps test processes running side by side apart; calls within one process reuse
  // the name, so they have to run one after another.
  auto path = std::filesystem::temp_directory_path() /
              ("velunara-startup-" + std::to_string(getpid()) + ".txt");
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the binary starts.
  std::ofstream(path) << script;
  std::string cmd = std::string(VELUNARA_BINARY) + " --headless " + path.string() +
                    " --memory-prefs --assets " + Engine::DefaultAssetsDir() + " 2>/dev/null";
  std::vector<Json> out;
  FILE* p = popen(cmd.c_str(), "r");
  // A line that is not JSON becomes a discarded value instead of an exception, and still takes its
  // place in the count.
  char buf[1 << 16];
  while (p && fgets(buf, sizeof buf, p)) out.push_back(Json::parse(buf, nullptr, false));
  if (p) pclose(p);
  std::filesystem::remove(path);
  return out;
}

TEST(StartupFlowTest, FreshInstallReachesTheGalaxyMapAndStoresNoChoiceOrCode) {
  auto r = RunGame(
      "language Chinese\n"
      "scene\n"
      "advance 0.9\n"
      "scene\n"
      "advance 0.6\n"
      "scene\n"
      "pref get PREF_LANGUAGE_INDEX\n"
      "pref get LAST_DATA_REFORMAT_CODE\n"
      "pref get PREF_IS_FIRST_PLAY\n"
      "pref get " +
      std::string(Localization::LANGUAGE_KEY) + "\nquit\n");
  // Eleven commands, eleven replies; a wrong count ends the test here, before the indexing below
  // could run past the end.
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[1]["scene"], "Logo") << "the first scene of the build";
  EXPECT_EQ(r[3]["scene"], "Logo") << "still fading after 0.9 s";
  // 0.9 + 0.6 = 1.5 s have now been advanced, the total the later launch takes in one step.
  EXPECT_EQ(r[5]["scene"], "MyGalaxy");
  EXPECT_TRUE(r[6]["value"].is_null()) << "the language choice is not stored as the player's";
  EXPECT_TRUE(r[7]["value"].is_null()) << "the format gate does nothing on a first play";
  EXPECT_TRUE(r[8]["value"].is_null());
  EXPECT_EQ(r[9]["value"], "Chinese(Traditional)") << "Chinese without a script";
}

TEST(StartupFlowTest, LaterLaunchReachesTheMainSceneAndAppliesTheFormatCodeOnce) {
  // The flag is set before any time advances, so the start-up already finds it.
  auto r = RunGame(
      "pref set int PREF_IS_FIRST_PLAY 1\n"
      "advance 1.5\n"
      "scene\n"
      "pref get LAST_DATA_REFORMAT_CODE\n"
      "quit\n");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[2]["scene"], "MyGame");
  EXPECT_EQ(r[3]["value"], 1);
}

}  // namespace
}  // namespace vel
