// Plays every scenario file of tests/scenarios through the real binary and checks each reply
// against the file's expectations (the format is in tests/scenarios/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "support/GameProcess.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Turns each scenario file into a script, extra arguments and expected replies, then runs the
// script headless and compares. Parse groups the expectations under the command they follow, so
// that replies[i] of the scenario lines up with replies[i] of the process. A malformed file is
// reported through the error text and stops its test before the binary starts. Holds does the JSON
// comparison and has a test of its own at the end.
struct Expectation {
  int line = 0;
  bool contains = false;  // `~>`: the reply's text contains `text`; `=>`: it holds `value`
  Json value;
  std::string text;
};

struct Scenario {
  std::string script;
  // The outer index is the command's place in the script; a command without expectations keeps an
  // empty list, so later ones stay aligned.
  std::vector<std::vector<Expectation>> replies;  // per command up to the first quit
  std::vector<std::string> args;
  int exitCode = 0;
  std::string error;  // a malformed file
};

// Also strips the carriage return of files with CRLF line ends. Blank input returns early, as
// substr at npos would throw.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Reading goes on after an error, so with several mistakes the last one is reported.
Scenario Parse(const fs::path& file) {
  Scenario sc;
  std::ifstream in(file);
  std::string raw;
  bool quit = false;
  size_t commands = 0;
  std::string assets = Engine::DefaultAssetsDir();
  for (int n = 1; std::getline(in, raw); ++n) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string where = file.filename().string() + ":" + std::to_string(n) + ": ";
    if (line.rfind("=>", 0) == 0 || line.rfind("~>", 0) == 0) {
      // There is no reply list to attach to yet, so the line is also skipped below; replies.back()
      // on an empty vector would be undefined.
      if (commands == 0) sc.error = where + "an expectation before any command";
      if (quit || commands == 0) continue;
      Expectation e;
      e.line = n;
      e.contains = line[0] == '~';
      e.text = Trim(line.substr(2));
      if (!e.contains) {
        // With exceptions turned off, bad JSON comes back as a discarded value and can be reported
        // with its file and line.
        e.value = Json::parse(e.text, nullptr, false);
        if (e.value.is_discarded()) sc.error = where + "not JSON: " + e.text;
      }
      sc.replies.back().push_back(e);
    } else if (line[0] == '@') {
      std::istringstream words(line.substr(1));
      std::string key, word;
      words >> key;
      if (key == "assets") {
        words >> word;
        if (word != "tests") sc.error = where + "@assets knows only 'tests'";
        assets = VELUNARA_TEST_ASSETS;
      } else if (key == "args") {
        while (words >> word) sc.args.push_back(word);
      } else if (key == "exit") {
        words >> sc.exitCode;
      } else {
        sc.error = where + "unknown directive @" + key;
      }
    } else {
      sc.script += line + "\n";
      ++commands;
      // The slot is added before the quit flag is set, so quit itself counts as one reply. Later
      // commands still go into the script but get no slot, which lets the count check catch a
      // runner that goes on after quit.
      if (!quit) sc.replies.emplace_back();
      if (line == "quit") quit = true;
    }
  }
  // Done after the loop because @assets may stand anywhere in the file. The file's own @args
  // follow these.
  sc.args.insert(sc.args.begin(), {"--memory-prefs", "--assets", assets});
  return sc;
}

// Whether `actual` holds `expected`: members of objects, leading elements of arrays, recursively.
bool Holds(const Json& actual, const Json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    // The contains check must come first: indexing a const object with a missing key is undefined.
    for (const auto& [k, v] : expected.items())
      if (!actual.contains(k) || !Holds(actual[k], v)) return false;
    return true;
  }
  if (expected.is_array()) {
    // The reply may be longer, never shorter: [1,2] holds [1], but [1] does not hold [1,2].
    if (!actual.is_array() || actual.size() < expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!Holds(actual[i], expected[i])) return false;
    return true;
  }
  // Comparing as doubles lets an expected 1 match a reply of 1.0.
  if (expected.is_number() && actual.is_number())
    return expected.get<double>() == actual.get<double>();
  return actual == expected;
}

std::vector<fs::path> ScenarioFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(VELUNARA_SCENARIOS))
    if (e.path().extension() == ".scenario") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  return files;
}

class ScenarioTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScenarioTest, Plays) {
  Scenario sc = Parse(GetParam());
  ASSERT_TRUE(sc.error.empty()) << sc.error;
  ASSERT_FALSE(sc.replies.empty()) << "a scenario without commands proves nothing";
  auto run = GameProcess::Run("--headless", sc.script, sc.args);
  EXPECT_EQ(run.exitCode, sc.exitCode) << run.log;
  // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(run.replies.size(), sc.replies.size()) << "one reply per command\n" << run.log;
  std::string name = GetParam().filename().string();
  for (size_t i = 0; i < sc.replies.size(); ++i)
    for (const auto& e : sc.replies[i]) {
      std::string at = name + ":" + std::to_string(e.line);
      if (e.contains)
        EXPECT_NE(run.replies[i].dump().find(e.text), std::string::npos)
            << at << ": reply " << run.replies[i].dump() << " lacks '" << e.text << "'";
      else
        EXPECT_TRUE(Holds(run.replies[i], e.value))
            << at << ": reply " << run.replies[i].dump() << " does not hold " << e.value.dump();
    }
}

// Each file becomes a test named after its stem. Test names may hold only letters, digits and
// underscores, so "a-b" becomes "a_b"; two stems that differ only in such characters would clash.
INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioTest, ::testing::ValuesIn(ScenarioFiles()),
                         [](const auto& info) {
                           std::string n = info.param.stem().string();
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The matcher itself: a wrong expectation must fail, or every scenario would pass.
TEST(ScenarioMatchTest, HoldsComparesMembersAndLeadingElements) {
  Json reply = Json::parse(R"({"ok": true, "node": {"name": "Root", "children": [{"a": 1}, {}]}})");
  EXPECT_TRUE(Holds(reply, Json::parse(R"({"node": {"children": [{"a": 1}]}})")));
  EXPECT_TRUE(Holds(reply, Json::parse(R"({"ok": true})")));
  EXPECT_FALSE(Holds(reply, Json::parse(R"({"ok": false})")));
  // A missing member is not the same as one that is null.
  EXPECT_FALSE(Holds(reply, Json::parse(R"({"missing": null})")));
  // Three elements are expected where the reply has two, so even empty objects, which hold for any
  // object, do not match.
  EXPECT_FALSE(Holds(reply, Json::parse(R"({"node": {"children": [{}, {}, {}]}})")));
  EXPECT_FALSE(Holds(reply, Json::parse(R"({"node": {"name": "Other"}})")));
  EXPECT_TRUE(Holds(Json::parse(R"({"v": 1.0})"), Json::parse(R"({"v": 1})")));
}

}  // namespace
}  // namespace vel::test
