// The velunara binary drawing with no display: the headless runner's "screenshot" (an EGL
// context made on demand) and the windowed game loop on SDL's offscreen video driver, both
// checked on the picture they write. VELUNARA_NO_GL=1 skips them, as the other render tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "platform/json.h"
#include "support/GameProcess.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// A green 400 x 200 widget 40 units in from the top-left corner of a dark blue camera view.
constexpr const char* kScene = R"({"nodes": [
  {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "backgroundColor": "1A1A4D"}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Green", "layer": "UI", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [40, -40], "sizeDelta": [400, 200]},
      {"type": "Image", "color": "00FF00"}]},
    {"name": "Title", "layer": "UI", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [1000, 200]},
      {"type": "Text", "text": "Velunara", "fontSize": 100, "color": "FFFFFF"}]}]}
]})";

// Known pieces for the measurement: four cubes large enough to be drawn as meshes (one
// instanced call of 12 triangles each), three tiny ones drawn as points (one call), and a burst
// of 25 particles that live on (one call of two triangles each). No UI.
std::string CountedScene() {
  std::string nodes = R"({"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "backgroundColor": "000000"}]},
  {"name": "Burst", "components": [{"type": "ParticleSystem", "looping": false,
   "emissionRate": 0, "burstCount": 25, "startLifetime": 100, "startSpeed": 0}]})";
  for (int i = 0; i < 4; ++i)
    nodes += R"(, {"name": "Cube", "position": [)" + std::to_string(i * 2 - 3) +
             R"(, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
  for (int i = 0; i < 3; ++i)
    nodes += R"(, {"name": "Speck", "position": [)" + std::to_string(i - 1) +
             R"(, 3, 0], "scale": [0.01, 0.01, 0.01],
               "components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
  return R"({"nodes": [)" + nodes + "]}";
}

// A dark blue cube in front of three white glows that overlap enough to go to the half-size
// glow target, whose copy of the scene's depth is what keeps them off the cube.
constexpr const char* kGlowScene = R"({"nodes": [
  {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "backgroundColor": "000000"}]},
  {"name": "Cube", "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "Cube",
   "material": {"shader": "Unlit", "_Color": "1A1A99"}}]},
  {"name": "Glows", "position": [0, 0, 3], "scale": [8, 8, 8], "children": [
    {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Quad", "billboard": true,
     "material": {"shader": "Glow", "blend": "Additive", "_TintColor": "FFFFFF"}}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "Quad", "billboard": true,
     "material": {"shader": "Glow", "blend": "Additive", "_TintColor": "FFFFFF"}}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "Quad", "billboard": true,
     "material": {"shader": "Glow", "blend": "Additive", "_TintColor": "FFFFFF"}}]}]}
]})";

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
      GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
    dir = fs::temp_directory_path() / ("velunara-window-" + std::to_string(getpid()));
    fs::create_directories(dir / "assets" / "Scenes");
    std::ofstream(dir / "assets" / "Scenes" / "Check.json") << kScene;
    std::ofstream(dir / "assets" / "Scenes" / "Counted.json") << CountedScene();
    std::ofstream(dir / "assets" / "Scenes" / "Glows.json") << kGlowScene;
    std::ofstream(dir / "assets" / "Scenes" / "Build.json") << R"({"scenes": ["Check"]})";
    // Shaders and fonts from the game's own assets.
    fs::path real = Engine::DefaultAssetsDir();
    fs::create_directory_symlink(fs::absolute(real / "Shaders"), dir / "assets" / "Shaders");
    fs::create_directory_symlink(fs::absolute(real / "Fonts"), dir / "assets" / "Fonts");
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // Runs the binary in `mode` (with the script, if any, right after it) and more options on the
  // test's assets; returns its exit code and fills `lines` with its JSON answers.
  int Run(const std::string& mode, const std::string& script, std::vector<std::string> options,
          std::vector<Json>& lines,
          test::GameProcess::Feed feed = test::GameProcess::Feed::Argument) {
    // SDL unloads Mesa's EGL when the window closes, and the sanitizer build then reports the
    // driver's per-thread records as leaks it cannot name; the SDL window's leak check is off
    // (our own code's is kept by the in-process render tests and the headless run).
    std::vector<std::string> env;
    if (mode == "--offscreen" || window) env.push_back("LSAN_OPTIONS=detect_leaks=0");
    // A real X window: a virtual X server of its own for the run.
    if (window)
      for (const char* w : {"xvfb-run", "-a", "-s", "'-screen 0 1280x1600x24'"}) env.push_back(w);
    for (const char* o : {"--memory-prefs", "--assets"}) options.push_back(o);
    options.push_back((dir / "assets").string());
    auto r = test::GameProcess::Run(mode, script, options, env, feed);
    lines = r.replies;
    log = r.log;
    return r.exitCode;
  }
  const std::string& Log() const { return log; }
  // Whether Run opens a real window under a virtual X server (xvfb-run).
  bool window = false;

  static void PictureSize(const fs::path& file, int& w, int& h) {
    std::vector<std::uint8_t> rgba;
    std::string error;
    test::ReadPicture(file, w, h, rgba, error);
  }

  // Checks the picture: 540 x 960, the green widget at pixels 20..220 x 20..120 from the top
  // left, the camera's colour beside it, and white text in the middle.
  void CheckPicture(const fs::path& file) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(test::ReadPicture(file, w, h, rgba, error)) << error << "\n" << Log();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](int x, int yFromTop) {
      size_t i = (static_cast<size_t>(yFromTop) * 540 + static_cast<size_t>(x)) * 4;
      return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    EXPECT_EQ(at(120, 70), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(at(230, 70), (std::array<int, 3>{26, 26, 77}));
    int white = 0;
    for (int y = 440; y < 520; ++y)
      for (int x = 100; x < 440; ++x)
        if (at(x, y)[0] > 230 && at(x, y)[1] > 230) ++white;
    EXPECT_GT(white, 500) << "the title";
  }

  fs::path dir;
  std::string log;
};

TEST_F(WindowRunTest, HeadlessScreenshotRendersTheCurrentSceneOffscreen) {
  std::vector<Json> r;
  fs::path shot = dir / "headless.png";
  std::string script =
      "load Check\nframes 2\nscreenshot " + shot.string() + " 540 960\nscreenshot\nquit\n";
  int code = Run("--headless", script, {}, r);
  ASSERT_EQ(r.size(), 5u) << Log();
  EXPECT_EQ(code, 1) << "one command failed (the screenshot without a file)";
  EXPECT_TRUE(r[2]["ok"]) << r[2].dump();
  EXPECT_EQ(r[2]["width"], 540);
  EXPECT_FALSE(r[3]["ok"]);
  CheckPicture(shot);
}

TEST_F(WindowRunTest, TheWindowedLoopRunsOnTheOffscreenDriver) {
  std::vector<Json> r;
  fs::path shot = dir / "loop.png";
  int code =
      Run("--offscreen", "",
          {"--size", "540x960", "--fixed-step", "--frames", "3", "--screenshot", shot.string()}, r);
  EXPECT_EQ(code, 0) << Log();
  EXPECT_NE(Log().find("first frame"), std::string::npos) << Log();
  CheckPicture(shot);

  // A script drives the same window: every frame is drawn, screenshots read the window.
  fs::path scripted = dir / "scripted.png";
  r.clear();
  code = Run("--offscreen", "frames 2\nscreenshot " + scripted.string() + "\nquit\n",
             {"--size", "540x960"}, r);
  EXPECT_EQ(code, 0) << Log();
  ASSERT_EQ(r.size(), 3u) << Log();
  EXPECT_TRUE(r[1]["ok"]) << r[1].dump();
  CheckPicture(scripted);
}

TEST_F(WindowRunTest, BothModesReadStandardInputAndShareOneDefaultScreen) {
  for (const char* mode : {"--headless", "--offscreen"}) {
    std::vector<Json> r;
    fs::path shot = dir / (std::string(mode + 2) + ".png");
    int code = Run(mode, "load Check\nframes 1\nscreenshot " + shot.string() + "\nquit\n", {}, r,
                   test::GameProcess::Feed::StandardInput);
    EXPECT_EQ(code, 0) << mode << "\n" << Log();
    ASSERT_EQ(r.size(), 4u) << mode << ": one reply per command read from standard input\n"
                            << Log();
    int w = 0, h = 0;
    PictureSize(shot, w, h);
    EXPECT_EQ(w, 1080) << mode;
    EXPECT_EQ(h, 1920) << mode;
  }
}

// The measurement mode: the same command in both runners; offscreen it reports what the
// renderer drew, headless it says nothing was drawn and times the logic alone.
TEST_F(WindowRunTest, StatsReportTheFramesTimesAndWhatWasDrawn) {
  for (const char* mode : {"--offscreen", "--headless"}) {
    const bool drawn = std::string(mode) == "--offscreen";
    std::vector<Json> r;
    int code = Run(mode, "load Counted\nframes 5\nstats\nstats reset\nstats\nstats all\nquit\n",
                   {"--size", "128x128"}, r);
    EXPECT_EQ(code, 1) << mode << ": 'stats all' is refused\n" << Log();
    ASSERT_EQ(r.size(), 7u) << mode << "\n" << Log();
    const Json& s = r[2];
    ASSERT_TRUE(s["ok"]) << s.dump();
    EXPECT_EQ(s["frames"], 5) << mode;
    EXPECT_EQ(s["drawn"], drawn) << mode;
    // Draw calls: the cubes, the specks as points, the burst (a unit-sized soft particle is large
    // on a 128-pixel screen, so it goes to the half-size glow target) and that target's pass.
    Json counters = {{"drawCalls", 4},  {"instances", 4},
                     {"points", 3},     {"triangles", 4 * 12 + 25 * 2},
                     {"particles", 25}, {"uiQuads", 0}};
    for (auto& [name, value] : counters.items())
      EXPECT_EQ(s[name], drawn ? value : Json(0)) << mode << " " << name << "\n" << s.dump();
    const Json& frame = s["frameMs"];
    EXPECT_GT(frame["mean"].get<double>(), 0) << mode;
    EXPECT_LE(frame["min"], frame["median"]) << mode;
    EXPECT_LE(frame["median"], frame["p95"]) << mode;
    EXPECT_LE(frame["p95"], frame["max"]) << mode;
    if (drawn) {
      EXPECT_NEAR(s["fps"].get<double>(), 1000.0 / frame["mean"].get<double>(),
                  s["fps"].get<double>() * 0.01);
      EXPECT_GT(s["renderMs"]["min"].get<double>(), 0) << "every frame was drawn";
    } else {
      EXPECT_GT(s["fps"].get<double>(), 0);
      EXPECT_EQ(s["renderMs"]["max"], 0) << "headless draws nothing";
    }
    EXPECT_EQ(r[4]["frames"], 0) << mode << ": reset empties the window";
    EXPECT_FALSE(r[5]["ok"]) << mode;
  }
}

// The overlay (F3, --overlay, 'overlay 1') is drawn over the game's top-left corner, also in
// offscreen screenshots, and leaves the rest of the picture alone.
TEST_F(WindowRunTest, TheOverlayShowsInOffscreenScreenshots) {
  fs::path plain = dir / "plain.png", shown = dir / "overlay.png";
  std::vector<Json> r;
  int code = Run("--offscreen",
                 "frames 2\nscreenshot " + plain.string() + "\noverlay 1\nframes 2\nscreenshot " +
                     shown.string() + "\nquit\n",
                 {"--size", "540x960"}, r);
  ASSERT_EQ(code, 0) << Log();
  auto read = [](const fs::path& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(test::ReadPicture(file, w, h, rgba, error)) << file << ": " << error;
    EXPECT_EQ(w * h * 4, static_cast<int>(rgba.size()));
    return rgba;
  };
  std::vector<std::uint8_t> a = read(plain), b = read(shown);
  ASSERT_EQ(a.size(), 540u * 960u * 4u);
  ASSERT_EQ(a.size(), b.size());
  int top = 0, below = 0;
  for (size_t y = 0; y < 960; ++y)
    for (size_t x = 0; x < 540; ++x) {
      size_t i = (y * 540 + x) * 4;
      bool differs = a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      if (differs && y < 40) ++top;
      if (differs && y >= 400) ++below;
    }
  EXPECT_GT(top, 5000) << "the overlay's panel and first lines";
  EXPECT_EQ(below, 0) << "nothing but the corner changes";
}

// A scripted offscreen run reads no window events, so a TERM must end it as it ends any tool,
// not become a quit event that waits behind a long 'advance'.
TEST_F(WindowRunTest, TerminateEndsAnOffscreenScriptRun) {
  fs::path script = dir / "long.script";
  std::ofstream(script) << "advance 80000\n";
  std::string assets = (dir / "assets").string(), scriptPath = script.string();
  const char* argv[] = {VELUNARA_BINARY,  "--offscreen",  scriptPath.c_str(),
                        "--memory-prefs", "--size",       "64x64",
                        "--assets",       assets.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(
      posix_spawn(&pid, VELUNARA_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // well into the long advance
  kill(pid, SIGTERM);
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 600 && done == 0; ++i) {
    done = waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the offscreen run ignored SIGTERM for a minute";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

// Glows behind a body are hidden by the scene's depth copied into the half-size glow target: in
// a real X window (whose depth format is the driver's, 32 bits under Xvfb's Mesa, and which
// cannot take a copy into a target of another format) as on the offscreen driver.
TEST_F(WindowRunTest, TheGlowTargetTakesTheScenesDepthInAWindowAndOffscreen) {
  const bool haveXvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  std::ofstream(dir / "assets" / "Scenes" / "Build.json") << R"({"scenes": ["Glows"]})";
  for (bool inWindow : {false, true}) {
    SCOPED_TRACE(inWindow ? "an X window" : "offscreen");
    if (inWindow && !haveXvfb) {
      std::cout << "xvfb-run is not installed (scripts/setup installs it): no X window run\n";
      continue;
    }
    window = inWindow;
    fs::path shot = dir / (inWindow ? "glows-x11.png" : "glows-offscreen.png");
    std::vector<Json> r;
    int code = Run(inWindow ? "--fixed-step" : "--offscreen", "",
                   {"--size", "540x960", "--frames", "4", "--screenshot", shot.string(),
                    "--verbose", "--silent"},
                   r);
    ASSERT_EQ(code, 0) << Log();
    if (inWindow) {
      ASSERT_NE(Log().find("video x11"), std::string::npos) << "not an X window\n" << Log();
    }
    EXPECT_NE(Log().find("the scene's depth copied from the framebuffer"), std::string::npos)
        << Log();
    EXPECT_EQ(Log().find("would not copy"), std::string::npos) << Log();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(test::ReadPicture(shot, w, h, rgba, error)) << shot << ": " << error;
    ASSERT_EQ(w, 540);
    auto at = [&](int x, int y, int c) {
      return static_cast<int>(rgba[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4 +
                                   static_cast<size_t>(c)]);
    };
    EXPECT_NEAR(at(270, 480, 0), 26, 2) << "the cube's own colour, no glow on it";
    EXPECT_NEAR(at(270, 480, 2), 153, 2);
    EXPECT_GT(at(270, 360, 0), 200) << "the glow around the cube";
    EXPECT_EQ(at(5, 5, 0), 0) << "the black sky far from it";
  }
}

}  // namespace
}  // namespace vel
