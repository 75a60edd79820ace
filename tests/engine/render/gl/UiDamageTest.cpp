// Which boxes of the UI's layer are drawn again: changed, added, removed and reordered widgets
// damage their old and new boxes, untouched ones nothing, and many boxes merge to a few.
#include <gtest/gtest.h>

#include "engine/render/gl/UiDamage.h"

namespace vel::test {
namespace {

// Feeds lists of marks, each a number and a box, to the damage tracker and checks the boxes it
// hands back. Marks are filled in first, then Compare sets them against the previous frame's and
// returns what to draw again, while Coverage, read after it, gives the cells the current marks
// touch. Everything is plain box arithmetic on a 1000 by 1000 screen, so no GL context is opened.
const PixelBox kScreen{0, 0, 1000, 1000};

// The damage after a frame of `before` then a frame of `after`.
std::vector<PixelBox> Damage(const std::vector<UiMark>& before, const std::vector<UiMark>& after) {
  // A new tracker for each call keeps cases apart. The first Compare only sets the baseline; its
  // result, the whole screen, is dropped.
  UiDamage d;
  d.Marks() = before;
  d.Compare(true, kScreen);
  d.Marks() = after;
  return d.Compare(false, kScreen);
}

TEST(UiDamageTest, OnlyWhatChangedInDrawOrderIsDrawnAgain) {
  // Either half of a mark can change alone: bMoved keeps the number 2 with a new box, bRetinted
  // keeps b's box with a new number.
  const UiMark a{1, {0, 0, 100, 100}}, b{2, {500, 500, 600, 600}}, c{3, {800, 0, 900, 50}};
  const UiMark bMoved{2, {500, 700, 600, 800}}, bRetinted{9, {500, 500, 600, 600}};
  struct Case {
    const char* what;
    std::vector<UiMark> before, after;
    std::vector<PixelBox> damage;
  };
  const Case cases[] = {
      {"nothing changed", {a, b, c}, {a, b, c}, {}},
      {"a widget moved: where it was and where it is",
       {a, b, c},
       {a, bMoved, c},
       {{500, 700, 600, 800}, {500, 500, 600, 600}}},
      {"a widget's look changed in place", {a, b, c}, {a, bRetinted, c}, {b.box}},
      {"the last widget gone", {a, b, c}, {a, b}, {c.box}},
      {"a widget added at the end", {a, b}, {a, b, c}, {c.box}},
      {"a widget removed from the middle: those after it shift",
       {a, b, c},
       {a, c},
       {{500, 500, 600, 600}, {800, 0, 900, 50}}},
  };
  for (const Case& k : cases) {
    std::vector<PixelBox> got = Damage(k.before, k.after);
    std::vector<PixelBox> want = k.damage;
    // The order of the damage boxes is not part of what is checked, so both lists are sorted by
    // corner first.
    auto order = [](const PixelBox& p, const PixelBox& q) {
      return std::tie(p.x0, p.y0, p.x1, p.y1) < std::tie(q.x0, q.y0, q.x1, q.y1);
    };
    std::sort(got.begin(), got.end(), order);
    std::sort(want.begin(), want.end(), order);
    EXPECT_EQ(got, want) << k.what;
  }
}

TEST(UiDamageTest, TouchingBoxesJoinAndManyMergeToAFewThatCoverThemAll) {
  EXPECT_EQ(Damage({{1, {0, 0, 10, 10}}}, {{2, {10, 0, 20, 10}}}),
            (std::vector<PixelBox>{{0, 0, 20, 10}}))
      << "an amount that moved a little: one box";

  std::vector<UiMark> before, after;
  // Forty 30-pixel squares, eight to a row, with gaps of 90 pixels across and 120 down, so none
  // touch. Adding 100 to the numbers makes every mark differ from its predecessor.
  for (int i = 0; i < 40; ++i) {
    PixelBox box{(i % 8) * 120, (i / 8) * 150, (i % 8) * 120 + 30, (i / 8) * 150 + 30};
    before.push_back({static_cast<std::uint64_t>(i), box});
    after.push_back({static_cast<std::uint64_t>(i + 100), box});
  }
  std::vector<PixelBox> got = Damage(before, after);
  EXPECT_LE(got.size(), static_cast<size_t>(UiDamage::kMaxBoxes));
  for (const UiMark& m : after) {
    bool covered = false;
    // The intersection equals the widget's box only if one damage box holds it whole; being split
    // between two would fail.
    for (const PixelBox& g : got) covered = covered || PixelBox::Intersect(g, m.box) == m.box;
    EXPECT_TRUE(covered) << "a changed widget at " << m.box.x0 << "," << m.box.y0 << " is redrawn";
  }
  for (size_t i = 0; i < got.size(); ++i)
    for (size_t j = i + 1; j < got.size(); ++j)
      EXPECT_TRUE(PixelBox::Intersect(got[i], got[j]).Empty()) << "no pixel is drawn twice";
}

TEST(UiDamageTest, AFreshLayerIsDrawnWholeAndDamageStaysOnTheScreen) {
  UiDamage d;
  d.Marks() = {{1, {-50, -50, 20, 20}}};
  EXPECT_EQ(d.Compare(true, kScreen), (std::vector<PixelBox>{kScreen}));
  EXPECT_EQ(d.Coverage(), (std::vector<PixelBox>{{0, 0, 32, 32}})) << "its cell, on the screen";
  // Same box, new number: the damage is cut to the screen but, unlike the coverage, not widened to
  // the 32-pixel cell.
  d.Marks() = {{2, {-50, -50, 20, 20}}};
  EXPECT_EQ(d.Compare(false, kScreen), (std::vector<PixelBox>{{0, 0, 20, 20}}));
}

TEST(UiDamageTest, TheLayerIsLaidOverOnlyTheCellsWidgetsTouch) {
  UiDamage d;
  // A bar along the bottom (four rows of cells), a small widget in the middle; nothing between.
  d.Marks() = {{1, {0, 0, 1000, 100}}, {2, {500, 500, 510, 510}}};
  // With 32-pixel cells, a height of 100 rounds up to 128, and 500 to 510 widens to 480 to 512.
  d.Compare(true, kScreen);
  EXPECT_EQ(d.Coverage(), (std::vector<PixelBox>{{0, 0, 1000, 128}, {480, 480, 512, 512}}))
      << "rows of equal runs join into one box; the screen's edge cuts the last cell";
}

}  // namespace
}  // namespace vel::test
