// Where the window opens again: the stored text read back, a place that still fits kept, and one
// that no longer fits any display (unplugged monitor, smaller screen) brought back on screen.
#include <gtest/gtest.h>

#include "engine/desktop/WindowPlacement.h"

namespace vel {
namespace {

TEST(WindowPlacementTest, StoredTextReadsBackAndBadTextIsRefused) {
  WindowRect r{-40, 25, 540, 960};
  EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Format(r)), r);
  for (const char* bad : {"", "1,2,3", "1,2,540,960,5", "a,2,540,960", "1,2,100,960", "1,2,540,300",
                          "1, 2,540,960", "99999999999,0,540,960"})
    EXPECT_FALSE(WindowPlacement::Parse(bad).has_value()) << bad;
}

TEST(WindowPlacementTest, APlaceOnADisplayIsKeptAndOneOffEveryDisplayComesBack) {
  const std::vector<WindowRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowRect stored;
    std::vector<WindowRect> displays;
    WindowRect want;
  };
  const Case cases[] = {
      {"on the first display", {100, 50, 540, 960}, two, {100, 50, 540, 960}},
      {"on the second display", {2000, 20, 540, 960}, two, {2000, 20, 540, 960}},
      {"its monitor unplugged", {2000, 20, 540, 960}, {two[0]}, {690, 60, 540, 960}},
      {"title bar above the screen", {100, -300, 540, 960}, two, {690, 60, 540, 960}},
      {"larger than the screen now", {0, 0, 1080, 1920}, {{0, 0, 1366, 768}}, {467, 0, 432, 768}},
  };
  for (const Case& c : cases) {
    auto got = WindowPlacement::Fit(c.stored, c.displays);
    ASSERT_TRUE(got.has_value()) << c.what;
    EXPECT_EQ(*got, c.want) << c.what << ": got " << WindowPlacement::Format(*got);
  }
  EXPECT_FALSE(WindowPlacement::Fit({0, 0, 540, 960}, {}).has_value());
}

}  // namespace
}  // namespace vel
