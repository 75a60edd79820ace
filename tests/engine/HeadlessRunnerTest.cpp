// The headless runner through the real binary: one JSON line per command.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/json.h"

namespace vel {
namespace {

// Writes the script to a temporary file, runs the binary on it through a shell pipe and parses
// each output line as JSON. The test then checks the replies by their index, which is the
// command's place in the script.
std::vector<Json> RunScript(const std::string& script, const std::string& extraArgs = "") {
  auto path =
      std::filesystem::temp_directory_path() / ("velunara-script-" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // binary starts.
  std::ofstream(path) << script;
  std::string cmd = std::string(VELUNARA_BINARY) + " --headless " + path.string() +
                    " --memory-prefs --assets " VELUNARA_TEST_ASSETS " " + extraArgs +
                    " 2>/dev/null";
  std::vector<Json> out;
  FILE* p = popen(cmd.c_str(), "r");
  // A reply has to fit in this buffer, as fgets would split a longer line and neither piece would
  // parse.
  char buf[65536];
  while (p && fgets(buf, sizeof buf, p)) out.push_back(Json::parse(buf));
  if (p) pclose(p);
  std::filesystem::remove(path);
  return out;
}

TEST(HeadlessRunnerTest, ScriptDrivesScenesClockPrefsAndDumps) {
  auto r = RunScript(
      "# comments and blank lines are skipped\n\n"
      "load Plain\n"
      "advance 1.5\n"
      "pref set string NAME two words\n"
      "pref get NAME\n"
      "pref set int N 42\n"
      "pref get N\n"
      "clock 2026-12-23T10:00:00Z\n"
      "advance 2\n"
      "clock 0\n"
      "dump Root\n"
      "load Nowhere\n"
      "bogus\n"
      "quit\n"
      "scene\n");
  // Twelve commands and quit give 13 replies; the comment and the blank line give none, nor does
  // the scene after quit.
  ASSERT_EQ(r.size(), 13u) << "nothing runs after quit";
  EXPECT_EQ(r[0]["scene"], "Plain");
  // 1.5 s at 0.02 s a frame is 75 frames.
  EXPECT_EQ(r[1]["frame"], 75);
  EXPECT_EQ(r[3]["value"], "two words");
  EXPECT_EQ(r[5]["value"], 42);
  EXPECT_EQ(r[6]["utcMillis"], 1798020000000LL);
  Json root = r[9]["node"];
  EXPECT_EQ(root["name"], "Root");
  EXPECT_EQ(root["tag"], "Planet");
  EXPECT_EQ(root["position"], Json::parse("[1.0,2.0,3.0]"));
  EXPECT_EQ(root["children"][0]["name"], "Child");
  EXPECT_EQ(root["children"][0]["active"], false);
  EXPECT_FALSE(r[10]["ok"]);
  EXPECT_NE(r[10]["error"].get<std::string>().find("no scene 'Nowhere'"), std::string::npos);
  EXPECT_FALSE(r[11]["ok"]);
  EXPECT_TRUE(r[12]["ok"]);
}

}  // namespace
}  // namespace vel
