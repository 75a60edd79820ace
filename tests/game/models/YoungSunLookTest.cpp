// The Sun just lit, as the main screen draws it offscreen: a white-hot core with a corona of the
// star's orange around it, not a dim orange smudge. With VELUNARA_NO_GL=1 it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/GameProcess.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

TEST(YoungSunLookTest, TheJustLitSunShowsAWhiteHotCoreInAnOrangeCorona) {
  if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
    GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
  fs::path shot =
      fs::temp_directory_path() / ("velunara-young-sun-" + std::to_string(getpid()) + ".png");
  const std::string record =
      R"({"level":1,"ex":0,"atomNum":100,"atomNumLevel":1,"galaxyLevel":1,"planetList1":)"
      R"([{"index":0,"Name":"Sun","grade":1,"isMaxGrade":false}],"planetList2":[],)"
      R"("planetList3":[],"planetList4":[],"planetList5":[],"planetList6":[]})";
  auto r = test::GameProcess::Run(
      "--offscreen",
      "pref set int PREF_IS_FIRST_PLAY 0\npref set string ALL_GAME_DATA " + record +
          "\nload MyGame\nadvance 1.5\nkey Escape\nadvance 1\nscreenshot " + shot.string() +
          "\nquit\n",
      {"--size", "540x960", "--memory-prefs", "--silent"}, {"LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.exitCode, 0) << r.log;
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(test::ReadPicture(shot, w, h, rgba, error)) << error << "\n" << r.log;
  fs::remove(shot);
  auto px = [&](int x, int y, int c) {
    return static_cast<int>(
        rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(c)]);
  };
  // The Sun is the brightest thing in the sky between the top bar and the upgrade list.
  int bx = 0, by = 0, best = -1;
  for (int y = h / 6; y < h / 2; ++y)
    for (int x = w / 6; x < w * 5 / 6; ++x)
      if (int sum = px(x, y, 0) + px(x, y, 1) + px(x, y, 2); sum > best) best = sum, bx = x, by = y;
  EXPECT_GE(px(bx, by, 1), 225) << "a white-hot core, not an orange one (" << bx << ", " << by
                                << ")";
  EXPECT_GE(px(bx, by, 2), 190);
  // Its corona: a warm glow well beyond the core on either side, over a dark sky further out.
  for (int dx : {-30, 30}) {
    EXPECT_GT(px(bx + dx, by, 0), 60) << dx;
    EXPECT_GT(px(bx + dx, by, 0), px(bx + dx, by, 2) + 25) << "orange, " << dx;
  }
  EXPECT_LT(px(bx + 150, by, 0), 60) << "the glow ends";
}

}  // namespace
}  // namespace vel
