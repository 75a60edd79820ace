// The layers of the source tree: the game includes only platform/ and game headers (no engine,
// no SDL, OpenGL or SQLite), the engine's face includes no engine or game header, and the engine
// never includes the game. Checked on the real tree, and proved on planted includes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace vel {
namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* layer;                   // folder under src/
  std::vector<const char*> forbidden;  // include paths starting with these
};

// Libraries the engine wraps; only the engine may include them.
const std::vector<const char*> kWrapped = {"SDL",  "GL/",   "GLES2/",  "GLES3/",   "EGL/",
                                           "KHR/", "glad/", "sqlite3", "openssl/", "jni.h"};

std::vector<Rule> Rules() {
  std::vector<Rule> rules = {{"game", {"engine/", "app/"}},
                             {"platform", {"engine/", "game/", "app/"}},
                             {"engine", {"game/", "app/"}}};
  for (auto& r : rules)
    if (std::string(r.layer) != "engine")
      r.forbidden.insert(r.forbidden.end(), kWrapped.begin(), kWrapped.end());
  return rules;
}

// Every include that breaks a rule, as "file:line: path".
std::set<std::string> Violations(const fs::path& src) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::set<std::string> out;
  for (const Rule& rule : Rules()) {
    fs::path root = src / rule.layer;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc" && ext != ".inl") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string path = m[2];
        // A relative include names where it lands in src/.
        if (m[1] == "\"" && (path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0))
          path = fs::relative(fs::weakly_canonical(entry.path().parent_path() / path),
                              fs::weakly_canonical(src))
                     .generic_string();
        for (const char* bad : rule.forbidden)
          if (path.rfind(bad, 0) == 0)
            out.insert(fs::relative(entry.path(), src).generic_string() + ":" + std::to_string(n) +
                       ": " + path);
      }
    }
  }
  return out;
}

TEST(LayerGuardTest, EveryLayerIncludesOnlyWhatItMay) {
  fs::path src = fs::path(VELUNARA_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::exists(src / "game")) << src;
  std::set<std::string> found = Violations(src);
  std::string list;
  for (const auto& v : found) list += "\n  " + v;
  EXPECT_TRUE(found.empty()) << "includes across layers (game: platform/ and game/ only; "
                                "platform: none of engine/ or game/; engine: no game/):"
                             << list;
}

TEST(LayerGuardTest, PlantedIncludesAreFoundAndAllowedOnesAreNot) {
  fs::path src =
      fs::temp_directory_path() / ("velunara-layers-" + std::to_string(getpid())) / "src";
  fs::create_directories(src / "game" / "economy");
  fs::create_directories(src / "platform");
  fs::create_directories(src / "engine" / "core");
  std::ofstream(src / "game" / "economy" / "Bank.cpp") << R"(// comment
#include "game/economy/Bank.h"
#include "platform/scene.h"
#include <vector>
#include <nlohmann/json.hpp>
// #include "engine/core/Engine.h" (a comment, not an include)
#include "engine/core/Engine.h"
  #  include <SDL2/SDL.h>
#include <GL/gl.h>
#include <sqlite3.h>
#include "../../engine/core/Node.h"
#include "../../platform/log.h"
)";
  std::ofstream(src / "platform" / "scene.h") << "#include \"platform/math.h\"\n"
                                                 "#include \"engine/core/Node.h\"\n"
                                                 "#include <EGL/egl.h>\n";
  std::ofstream(src / "engine" / "core" / "Engine.cpp")
      << "#include \"platform/scene.h\"\n"
         "#include <SDL.h>\n"
         "#include \"game/progress/Constants.h\"\n";
  const std::set<std::string> want = {
      "game/economy/Bank.cpp:7: engine/core/Engine.h",
      "game/economy/Bank.cpp:8: SDL2/SDL.h",
      "game/economy/Bank.cpp:9: GL/gl.h",
      "game/economy/Bank.cpp:10: sqlite3.h",
      "game/economy/Bank.cpp:11: engine/core/Node.h",
      "platform/scene.h:2: engine/core/Node.h",
      "platform/scene.h:3: EGL/egl.h",
      "engine/core/Engine.cpp:3: game/progress/Constants.h",
  };
  EXPECT_EQ(Violations(src), want);
  fs::remove_all(src.parent_path());
}

}  // namespace
}  // namespace vel
